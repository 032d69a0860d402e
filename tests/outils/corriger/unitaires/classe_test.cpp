// Grading a class: the bareme, the reruns without failing statements, the
// operators behind a relation, the points, and what the feedback may show.
#include "outils/corriger/classe_ecriture.h"
#include "outils/corriger/classe_execution.h"
#include "outils/corriger/classe_notation.h"
#include "outils/corriger/classe_sujet.h"
#include "outils/corriger/lancer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three rows in R and two in S. Two R rows have b = "x" (a = 1 and a = 3), and every x and y in R
// has a match in S. The counts and row sets expected below are traced from these rows.
const char* const DONNEES = "@relation R: a,b\n@data R: 1,x\n@data R: 2,y\n@data R: 3,x\n"
                            "@relation S: b,c\n@data S: x,10\n@data S: y,20\n";

// A subject of one shown and, when given, one hidden data file.
sujet_classe sujet(const std::string& reference, const std::string& bareme,
                   const std::string& cachees = "") {
    sujet_classe s;
    s.reference = reference;
    // lire_bareme throws erreur_entree on a bad bareme, as refus shows. It is given only valid
    // baremes here, so a throw would end the test.
    lire_bareme("bareme.toml", bareme, s);
    s.donnees.push_back(fichier_donnees{"montre.vorn", DONNEES, false, {}});
    if (!cachees.empty()) s.donnees.push_back(fichier_donnees{"secret.vorn", cachees, true, {}});
    // The reference program is run on each data file's own text. Both files must therefore be
    // pushed before this loop, or the hidden file would have no expected result.
    for (fichier_donnees& f : s.donnees) f.reference = lancer_programme(f.texte, true, reference);
    return s;
}

// The message of the erreur_entree that reading `bareme` throws.
std::string refus(const std::string& bareme) {
    sujet_classe s;
    try {
        lire_bareme("b.toml", bareme, s);
    } catch (const erreur_entree& e) {
        return e.message;
    }
    // An empty string means the bareme was accepted. An EXPECT_EQ against a message then fails and
    // prints "" instead of the test crashing on an uncaught exception.
    return "";
}

TEST(lire_bareme, toutes_les_options) {
    sujet_classe s;
    lire_bareme("b.toml",
                "casse = \"stricte\"\n[[question]]\nrelation = \"Q1\"\npoints = 2\n"
                "titre = \"Un\"\noperateurs_interdits = [\"JOIN\"]\n"
                "[[question]]\nrelation = \"Q2\"\npoints = 1.5\noperateurs_exiges = [\"MINUS\"]\n"
                "partiel = { attributs = 0.2, lignes = 0.6 }\n",
                s);
    EXPECT_TRUE(s.casse_stricte);
    ASSERT_EQ(s.questions.size(), 2u);
    EXPECT_EQ(s.questions[0].titre, "Un");
    EXPECT_EQ(s.questions[0].interdits, std::vector<std::string>{"JOIN"});
    EXPECT_DOUBLE_EQ(s.questions[1].points, 1.5);
    EXPECT_DOUBLE_EQ(s.questions[1].part_lignes, 0.6);
    EXPECT_EQ(s.questions[1].ligne, 7);
}

TEST(lire_bareme, refus_en_francais_avec_la_ligne) {
    // "points = " is nine characters, so column 10 is the newline where a value was expected. The
    // TOML parser's own message is kept inside the parentheses.
    EXPECT_EQ(refus("[[question]]\nrelation = \"Q1\"\npoints = \n"),
              "b.toml, ligne 3, colonne 10 : ce n'est pas du TOML valide (Error while parsing "
              "key-value pair: expected value, saw '\\n')");
    // A missing key has no line of its own, so the question's [[question]] line (1) is given. The
    // errors that follow give the line of the faulty key (3 or 4).
    EXPECT_EQ(refus("[[question]]\nrelation = \"Q1\"\n"),
              "b.toml, ligne 1 : question 1 : il manque « points »");
    EXPECT_EQ(refus("[[question]]\nrelation = \"Q1\"\npoints = 1\npartiel = { lignes = 1.5 }\n"),
              "b.toml, ligne 4 : « lignes » doit être un nombre entre 0 et 1");
    // The fractions 0.6 + 0.6 add up to 1.2, which is more than the whole question.
    EXPECT_EQ(refus("[[question]]\nrelation = \"Q1\"\npoints = 1\n"
                    "partiel = { lignes = 0.6, attributs = 0.6 }\n"),
              "b.toml, ligne 4 : « partiel » donne plus que les points de la question");
    EXPECT_EQ(refus("[[question]]\nrelation = \"Q1\"\npoints = -1\n"),
              "b.toml, ligne 3 : « points » doit être un nombre positif ou nul");
    EXPECT_EQ(refus("[[question]]\nrelation = \"Q1\"\npoint = 1\n"),
              "b.toml, ligne 3 : clé inconnue « point » dans la question 1");
    EXPECT_EQ(refus("[[question]]\nrelation = \"Q1\"\npoints = 1\n"
                    "[[question]]\nrelation = \"Q1\"\npoints = 1\n"),
              "b.toml, ligne 4 : la relation Q1 est notée deux fois");
    // A conflict between two keys is reported at the question's header line, like a missing key.
    EXPECT_EQ(refus("[[question]]\nrelation = \"Q1\"\npoints = 1\noperateurs_exiges = "
                    "[\"JOIN\"]\noperateurs_interdits = [\"JOIN\"]\n"),
              "b.toml, ligne 1 : question 1 : JOIN est à la fois exigé et interdit");
    EXPECT_EQ(refus("casse = \"oui\"\n"), "b.toml, ligne 1 : « casse » vaut \"stricte\" ou \"souple\"");
    // An empty text has no line to point at, so the message has only the file name.
    EXPECT_EQ(refus(""), "b.toml : aucune question ([[question]])");
}

TEST(ecrire_points, au_plus_deux_decimales) {
    // The argument is in hundredths. Trailing zeros are dropped (150 gives "1.5", 200 gives "2"),
    // and 5 gives "0.05".
    EXPECT_EQ(ecrire_points(0), "0");
    EXPECT_EQ(ecrire_points(200), "2");
    EXPECT_EQ(ecrire_points(150), "1.5");
    EXPECT_EQ(ecrire_points(5), "0.05");
    EXPECT_EQ(ecrire_points(1233), "12.33");
    // 3 * 0.6 / 3 is 0.5999999999999999 in double precision. Multiplying by 100 and truncating
    // would give 59, so 60 shows en_centiemes rounds to the nearest hundredth.
    EXPECT_EQ(en_centiemes(3 * 0.6 / 3), 60);
}

TEST(executer_copie, chaque_instruction_fautive_retiree_et_la_suite_notee) {
    fichier_donnees d{"d.vorn", DONNEES, false, {}};
    // Line 2: a relation that does not exist (its @print then fails too),
    // line 4 a syntax error found only at the next keyword, lines 6-7 one
    // statement over two lines.
    std::string reponse = "@let A: R PROJECT a\n@let B: T PROJECT a\n@print B:\n"
                          "@let C: R WHERE\n@print A:\n@let D: R\n  PROJECT z\n@let E: S PROJECT c\n"
                          "@print E:\n";
    execution_copie ex = executer_copie(d, reponse);
    ASSERT_EQ(ex.erreurs.size(), 4u);
    // The line algrel reports: the top operation runs once the next keyword is read.
    EXPECT_EQ(ex.erreurs[0].erreur.ligne, 3);
    EXPECT_EQ(ex.erreurs[0].instruction, "@let B: T PROJECT a");
    EXPECT_EQ(ex.erreurs[1].instruction, "@print B:");
    // The @print fails only because B was cut out earlier, and cause names that relation.
    EXPECT_EQ(ex.erreurs[1].cause, "B");
    EXPECT_EQ(ex.erreurs[2].instruction, "@let C: R WHERE");
    EXPECT_EQ(ex.erreurs[2].erreur.code, 0);
    // The line break between the two lines becomes one space, and the continuation's two leading
    // spaces are kept, which makes three spaces before PROJECT.
    EXPECT_EQ(ex.erreurs[3].instruction, "@let D: R   PROJECT z");
    EXPECT_EQ(ex.erreurs[3].erreur.code, 204);
    // After every failing statement is removed, the last rerun ends without error and prints only
    // A and E.
    EXPECT_FALSE(ex.resultat.erreur);
    ASSERT_EQ(ex.resultat.releves.size(), 2u);
    EXPECT_EQ(ex.resultat.releves[0].nom, "A");
    EXPECT_EQ(ex.resultat.releves[1].nom, "E");
    // Lines are kept: the statements cut out are blanked, not removed.
    EXPECT_EQ(std::count(ex.texte.begin(), ex.texte.end(), '\n'), 9);
}

TEST(executer_copie, relances_bornees) {
    fichier_donnees d{"d.vorn", DONNEES, false, {}};
    std::string reponse;
    for (int i = 0; i < 150; i++) reponse += "@print X" + std::to_string(i) + ":\n";
    execution_copie ex = executer_copie(d, reponse);
    EXPECT_TRUE(ex.abandon);
    ASSERT_EQ(ex.erreurs.size(), 101u);
    EXPECT_EQ(ex.erreurs.back().erreur.ligne, 101);
    EXPECT_TRUE(ex.erreurs.back().instruction.empty());
}

TEST(executer_copie, operateurs_par_les_temporaires_et_les_relations_lues) {
    fichier_donnees d{"d.vorn", DONNEES, false, {}};
    execution_copie ex = executer_copie(
        d, "@let A: R WHERE b = \"x\"\n@let B: (A JOIN S) PROJECT a,c\n@print B:\n"
           "@let C: (R RENAME a AS z) UNION (R RENAME a AS z)\n@print C:\n@print R:\n");
    // WHERE reaches B through the temporary A.
    EXPECT_EQ(ex.operateurs["B"], (std::set<std::string>{"WHERE", "JOIN", "PROJECT"}));
    // The two RENAMEs of C appear once, since the operators form a set.
    EXPECT_EQ(ex.operateurs["C"], (std::set<std::string>{"RENAME", "UNION"}));
    // R is a relation read from the data, so no operator lies behind it.
    EXPECT_TRUE(ex.operateurs["R"].empty());
}

TEST(noter_copie, points_partiels_au_plus_bas_des_fichiers_de_donnees) {
    // On the shown file 2 rows of 3 are right; on the hidden one 1 of 2.
    std::string cachees = "@relation R: a,b\n@data R: 7,x\n@data R: 8,y\n"
                          "@relation S: b,c\n@data S: x,10\n";
    sujet_classe s = sujet("@let Q: R PROJECT a\n@print Q:\n",
                           "[[question]]\nrelation = \"Q\"\npoints = 4\n"
                           "partiel = { attributs = 0.25, lignes = 0.5 }\n",
                           cachees);
    // Four points split as 0.25 for attributes (100 hundredths) and 0.5 for rows (200 hundredths).
    // The rest requires a right answer.
    note_copie n = noter_copie(s, "x", "@let Q: (R WHERE b = \"x\") PROJECT a\n@print Q:\n");
    // shown: {1,3} of {1,2,3}: 2/3; hidden: {7} of {7,8}: 1/2.
    EXPECT_EQ(n.questions[0].statut, FAUSSE);
    // The attributes are right, giving 100. The rows take the lower of 2/3 (shown) and 1/2
    // (hidden), so 200 × 1/2 = 100.
    EXPECT_EQ(n.questions[0].centiemes, 100 + 100);
    // Other attributes: no credit for them, nor for rows.
    n = noter_copie(s, "x", "@let Q: R PROJECT b\n@print Q:\n");
    // PROJECT b gives the wrong attribute. With attributes wrong, the row share is not awarded
    // either.
    EXPECT_EQ(n.questions[0].centiemes, 0);
    n = noter_copie(s, "x", "@let Q: R PROJECT a\n@print Q:\n");
    EXPECT_EQ(n.questions[0].statut, JUSTE);
    // A right answer earns the whole question, 4 points = 400 hundredths.
    EXPECT_EQ(n.total, 400);
}

TEST(noter_copie, casse_et_operateurs) {
    std::string bareme = "[[question]]\nrelation = \"Q\"\npoints = 1\n"
                         "operateurs_interdits = [\"JOIN\"]\n";
    sujet_classe s = sujet("@let Q: R PROJECT a\n@print Q:\n", bareme);
    // The default case mode is loose: a name that differs only by case is accepted, with a remark.
    note_copie n = noter_copie(s, "x", "@let q: R PROJECT a\n@print q:\n");
    EXPECT_EQ(n.questions[0].statut, JUSTE);
    EXPECT_EQ(n.questions[0].nom_obtenu, "q");
    ASSERT_EQ(n.questions[0].remarques.size(), 1u);
    EXPECT_EQ(n.questions[0].remarques[0],
              "la relation est affichée sous le nom q au lieu de Q (la casse diffère)");
    // Two names that differ from the expected one only by case: neither is taken.
    sujet_classe s2 = sujet("@let Ab: R PROJECT a\n@print Ab:\n",
                            "[[question]]\nrelation = \"Ab\"\npoints = 1\n");
    // ab and AB both match Ab loosely. Since neither can be preferred, the question is treated as
    // unanswered.
    n = noter_copie(s2, "x", "@let ab: R PROJECT a\n@print ab:\n@let AB: R PROJECT a\n@print AB:\n");
    EXPECT_EQ(n.questions[0].statut, ABSENTE_Q);
    s = sujet("@let Q: R PROJECT a\n@print Q:\n", "casse = \"stricte\"\n" + bareme);
    n = noter_copie(s, "x", "@let q: R PROJECT a\n@print q:\n");
    EXPECT_EQ(n.questions[0].statut, ABSENTE_Q);
    // A forbidden operator anywhere behind the relation: no points at all.
    s = sujet("@let Q: R PROJECT a\n@print Q:\n", bareme);
    // JOIN sits only in the temporary T, but it is still behind Q.
    n = noter_copie(s, "x", "@let T: R JOIN R\n@let Q: T PROJECT a\n@print Q:\n");
    EXPECT_EQ(n.questions[0].statut, FAUSSE);
    EXPECT_EQ(n.questions[0].centiemes, 0);
}

TEST(ecrire_retour, rien_des_donnees_cachees) {
    std::string cachees = "@relation R: a,b\n@data R: 1,x\n@data R: secret9,y\n"
                          "@relation S: b,c\n";
    sujet_classe s = sujet("@let Q: R PROJECT a\n@print Q:\n",
                           "[[question]]\nrelation = \"Q\"\npoints = 1\n", cachees);
    // Right on the shown file, wrong on the hidden one: hard-coded rows.
    note_copie n = noter_copie(s, "x",
                               "@let Q: ((R WHERE a = \"1\") UNION (R WHERE a = \"2\") UNION "
                               "(R WHERE a = \"3\")) PROJECT a\n@print Q:\n");
    // The answer keeps a in {1, 2, 3}. The hidden R has 1 and secret9, so only 1 comes out and the
    // hidden result differs.
    EXPECT_EQ(n.questions[0].statut, FAUSSE);
    options_retour o;
    // Both options that could expose rows are turned on. Even so, no hidden value may appear in
    // the text.
    o.montrer_lignes = o.contre_exemple = true;
    std::string retour = ecrire_retour(s, n, o);
    EXPECT_NE(retour.find("données cachées"), std::string::npos);
    EXPECT_EQ(retour.find("secret"), std::string::npos) << retour;
}

TEST(ecrire_notes_csv, identifiant_entre_guillemets_au_besoin) {
    sujet_classe s = sujet("@let Q: R PROJECT a\n@print Q:\n",
                           "[[question]]\nrelation = \"Q\"\npoints = 1.25\n");
    std::vector<note_copie> copies{noter_copie(s, "dupont, \"jr\"", "@print R:\n")};
    // The identifier holds a comma and quotes, so it is quoted and its quotes are doubled. @print
    // R: never prints Q, so the question and the total are 0 out of 1.25.
    EXPECT_EQ(ecrire_notes_csv(s, copies), "etudiant,Q,total,sur\n\"dupont, \"\"jr\"\"\",0,0,1.25\n");
}

} // namespace
