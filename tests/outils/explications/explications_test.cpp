// The explanation engine called in-process, as a page or a console would:
// a run with the journal on, then plain functions over the journal and the
// input texts.
#include "driver/execution.h"
#include "driver/journal.h"
#include "language/jetons.h"
#include "outils/explications/explications.h"
#include "outils/explications/interne.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class explications : public ::testing::Test {
  protected:
    void TearDown() override { reinitialiser_journal(); }

    // Runs `commandes` after `donnees` (none when empty) and keeps both texts.
    void executer(std::string commandes, std::string donnees = "") {
        s = sources{};
        if (!donnees.empty()) s.fichiers.push_back({"donnees.vorn", donnees});
        s.fichiers.push_back({"commandes.vorn", commandes});
        FILE* d = donnees.empty() ? nullptr : fmemopen(donnees.data(), donnees.size(), "r");
        executer_journal(d, fmemopen(commandes.data(), commandes.size(), "r"));
    }

    sources s;
};

TEST(texte_source, colonnes_en_caracteres) {
    // "é" is two bytes, one character: the columns count characters.
    std::string texte = "ab\n@data R: ingé,x-y\n";
    place_texte p = placer(texte, texte.find('-'), 1);
    EXPECT_EQ(p.ligne, 2);
    EXPECT_EQ(p.debut, 16); // 17 in bytes
    EXPECT_EQ(p.fin, 16);
    p = placer(texte, texte.find("ingé"), 5);
    EXPECT_EQ(p.debut, 10);
    EXPECT_EQ(p.fin, 13);
    // A byte that is not UTF-8 counts as one character.
    EXPECT_EQ(compter_caracteres("a\xE9z"), 3);
    EXPECT_EQ(compter_caracteres("\xC3"), 1);
}

TEST(texte_source, mot_entier_et_rang) {
    std::string texte = "@let R: RR JOIN R JOIN S\n";
    place_texte p;
    ASSERT_TRUE(chercher_mot(texte, 1, 1, "R", true, p));
    EXPECT_EQ(p.debut, 17); // not inside RR, not the result's name before ':'
    ASSERT_TRUE(chercher_mot(texte, 1, 1, "JOIN", true, p, 1));
    EXPECT_EQ(p.debut, 19);
    EXPECT_FALSE(chercher_mot(texte, 1, 1, "JOIN", true, p, 2));
}

TEST(noms, nom_proche) {
    std::vector<std::string> noms = {"EMP", "DEPT", "ville", "nom"};
    EXPECT_EQ(nom_proche("Emp", noms), "EMP");
    EXPECT_EQ(nom_proche("DEPTS", noms), "DEPT");
    EXPECT_EQ(nom_proche("Ville", noms), "ville");
    EXPECT_EQ(nom_proche("salaire", noms), "");
    // Short names allow one letter only: "abc" is not "nom".
    EXPECT_EQ(nom_proche("abc", noms), "");
}

TEST_F(explications, ligne_du_second_fichier_et_jetons_attendus) {
    executer("@print R:\n\n@print R\n", "@relation R: a\n@data R: 1\n");
    ASSERT_EQ(journal.erreurs.size(), 1u);
    const erreur_notee& err = journal.erreurs[0];
    EXPECT_EQ(err.fichier, 1);
    EXPECT_EQ(err.jeton, FIN_ENTREE);
    EXPECT_EQ(err.attendus, std::vector<int>{':'});
    std::vector<explication> e = expliquer_erreurs(journal, s);
    ASSERT_EQ(e.size(), 1u);
    // algrel counts on from the data file and past the end; the file's own
    // line is that of the statement, the column just after its name.
    EXPECT_EQ(e[0].ligne, 6);
    EXPECT_EQ(e[0].fichier, "commandes.vorn");
    EXPECT_EQ(e[0].ligne_fichier, 3);
    EXPECT_EQ(e[0].colonne_debut, 9);
    EXPECT_EQ(e[0].message, "parse error");
}

TEST_F(explications, operation_en_cours_et_ligne_du_mot_cle) {
    executer("@relation R: a,b\n@let T: R\n  PROJECT a,c\n\n\n@print T:\n");
    std::vector<explication> e = expliquer_erreurs(journal, s);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].code, 204);
    EXPECT_EQ(e[0].ligne, 6);         // algrel: the next statement's keyword
    EXPECT_EQ(e[0].ligne_fichier, 2); // the @let's keyword
    EXPECT_EQ(e[0].colonne_debut, 0); // the culprit stands on another line
    EXPECT_EQ(e[0].texte, "La relation R (a, b) n'a pas d'attribut « c ».");
    ASSERT_TRUE(journal.erreurs[0].operation);
    EXPECT_EQ(journal.erreurs[0].operation->desc.type_op, OP_PROJECTION);
}

TEST_F(explications, avertissements_sans_changer_le_statut) {
    executer("@relation A: x\n@data A: 1\n@relation B: y\n@data B: 2\n@let P: A JOIN B\n"
             "@let Q: A WHERE x = x\n@let U: A MINUS A\n");
    EXPECT_TRUE(journal.erreurs.empty());
    std::vector<avertissement> a = avertir(journal, s);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].code, "produit_cartesien");
    EXPECT_EQ(a[0].ligne_fichier, 5);
    EXPECT_EQ(a[1].code, "comparaison_identique");
    EXPECT_EQ(a[2].code, "meme_operande");
    EXPECT_EQ(journal.instructions[a[2].instruction].texte, "@let U: A MINUS A");
}

TEST_F(explications, sans_texte_source_pas_de_colonnes) {
    // A file that can no longer be read: the explanation stands without columns.
    executer("@data R: 1\n");
    s.fichiers[0].texte.clear();
    std::vector<explication> e = expliquer_erreurs(journal, s);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].code, 203);
    EXPECT_EQ(e[0].colonne_debut, 0);
    EXPECT_EQ(e[0].texte, "La relation « R » n'existe pas. Aucune relation n'existe encore.");
}

} // namespace
