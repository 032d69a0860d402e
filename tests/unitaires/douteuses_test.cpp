// Waiting rows settled through the doubtful ones, those that hold no new
// greatest id: the rows retired must be exactly the repeats, as the
// partitions find them, whatever earlier row a doubtful one repeats.
#include "aide.h"

#include "store/lignes_douteuses.h"
#include "store/memoire.h"
#include "store/partitions_lignes.h"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

class douteuses : public avec_interpreteur {};

namespace {

using ligne3 = std::array<id_valeur, 3>;

ligne3 ligne(uint32_t a, uint32_t b, uint32_t c) {
    return {ID_ENTIER | a, ID_ENTIER | b, ID_ENTIER | c};
}

// Row `i` of the waiting run: mostly a new greatest id in the first
// attribute; every twentieth row doubtful, repeating a row known distinct
// before the run, an earlier row of the run, or another doubtful row (a few
// hundred of them, repeating each other), in turn.
ligne3 ligne_en_attente(int i) {
    uint32_t n = static_cast<uint32_t>(i);
    if (i % 20 != 0) return ligne(1000000 + n, n % 50, 7);
    switch (i / 20 % 3) {
    case 0: return ligne(n % 5000, 0, 0);
    case 1: return ligne(1000000 + n / 2 + 1, (n / 2 + 1) % 50, 7);
    default: return ligne(n % 1000, n % 7, 3);
    }
}

std::vector<int> flags(const relation& rel) {
    std::vector<int> actifs;
    for (int64_t slot = 1; slot < nb_slots_stockes(rel); slot++) actifs.push_back(rel.actifs[slot]);
    return actifs;
}

// Fills `nom` with 5000 rows known distinct, then `nombre` waiting rows;
// answers the flags that the rows should end with.
std::vector<int> remplir_relation(const char* nom, int nombre) {
    relation& r = *creer_relation(nom, "a,b,c");
    std::set<ligne3> vues;
    std::vector<int> attendus;
    for (uint32_t j = 0; j < 5000; j++) {
        ajouter_ligne_distincte(r, ligne(j, 0, 0).data());
        vues.insert(ligne(j, 0, 0));
        attendus.push_back(1);
    }
    for (int i = 1; i <= nombre; i++) {
        ajouter_ligne(r, ligne_en_attente(i).data());
        attendus.push_back(vues.insert(ligne_en_attente(i)).second ? 1 : 0);
    }
    return attendus;
}

constexpr int NB = 300000; // above the partitions' threshold

} // namespace

TEST_F(douteuses, le_reglement_retire_les_memes_lignes_que_les_partitions) {
    std::vector<int> attendus = remplir_relation("R", NB);
    remplir_relation("S", NB);
    relation& r = *relation_enregistree("R");
    relation& s = *relation_enregistree("S");
    ASSERT_TRUE(retirer_repetitions_douteuses(r, 5001));
    ASSERT_TRUE(retirer_repetitions_par_partitions(s, 5001));
    EXPECT_EQ(flags(r), attendus);
    EXPECT_EQ(flags(s), attendus);
    EXPECT_EQ(r.nb_actifs, s.nb_actifs);
    int64_t retirees = static_cast<int64_t>(std::count(attendus.begin(), attendus.end(), 0));
    EXPECT_GT(retirees, NB / 40); // every kind of repeat occurs
    EXPECT_EQ(r.nb_actifs, 5000 + NB - retirees);
}

TEST_F(douteuses, le_reglement_est_le_meme_quel_que_soit_le_nombre_d_attributs) {
    // The rows of the other tests written with 1, 2, 3, 4 and 6 attributes
    // (rows equal exactly when their three values are): the same rows must
    // be retired, through the doubtful rows and through partitions, whichever
    // number of values the passes are compiled for.
    auto ecrire = [](const ligne3& l, int champs) {
        uint32_t a = l[0] & ~ID_ENTIER, b = l[1] & ~ID_ENTIER, c = l[2] & ~ID_ENTIER;
        std::vector<id_valeur> v;
        switch (champs) {
        case 1: v = {a * 400 + b * 8 + c}; break;
        case 2: v = {a, b * 8 + c}; break;
        case 3: v = {c, b, a}; break; // the most varied attribute last
        case 4: v = {a, b, c, a}; break;
        default: v = {a, b, c, a, b, c}; break;
        }
        for (id_valeur& x : v) x |= ID_ENTIER;
        return v;
    };
    auto remplir_en = [&](const std::string& nom, int champs, const char* attributs) {
        relation& r = *creer_relation(nom, attributs);
        for (uint32_t j = 0; j < 5000; j++)
            ajouter_ligne_distincte(r, ecrire(ligne(j, 0, 0), champs).data());
        for (int i = 1; i <= NB; i++) ajouter_ligne(r, ecrire(ligne_en_attente(i), champs).data());
        return &r;
    };
    std::set<ligne3> vues;
    std::vector<int> attendus;
    for (uint32_t j = 0; j < 5000; j++) {
        vues.insert(ligne(j, 0, 0));
        attendus.push_back(1);
    }
    for (int i = 1; i <= NB; i++) attendus.push_back(vues.insert(ligne_en_attente(i)).second);
    const std::pair<int, const char*> schemas[] = {
        {1, "a"}, {2, "a,b"}, {3, "a,b,c"}, {4, "a,b,c,d"}, {6, "a,b,c,d,e,f"}};
    for (auto [champs, attributs] : schemas) {
        relation& r = *remplir_en("R" + std::to_string(champs), champs, attributs);
        relation& s = *remplir_en("S" + std::to_string(champs), champs, attributs);
        ASSERT_TRUE(retirer_repetitions_douteuses(r, 5001)) << champs << " attributes";
        ASSERT_TRUE(retirer_repetitions_par_partitions(s, 5001)) << champs << " attributes";
        EXPECT_EQ(flags(r), attendus) << champs << " attributes";
        EXPECT_EQ(flags(s), attendus) << champs << " attributes";
        EXPECT_EQ(r.nb_actifs, static_cast<int64_t>(vues.size())) << champs << " attributes";
    }
}

TEST_F(douteuses, un_grand_nombre_de_douteuses_retire_les_memes_lignes_que_les_partitions) {
    // One row in ten doubtful over 5.6 million slots: their bit set (2 MiB)
    // is then too large for the second-level cache, and the pass loads its
    // words ahead, up to the last slots of the relation. Each doubtful row
    // repeats a row before the run, one of the run, or another doubtful row,
    // in turn.
    constexpr uint32_t GRAND = 5600000;
    auto valeur = [](uint32_t i) -> id_valeur {
        if (i % 10 != 0) return ID_ENTIER | (100000000 + i);
        switch (i / 10 % 3) {
        case 0: return ID_ENTIER | (i % 5000);
        case 1: return ID_ENTIER | (100000000 + i / 2 + 1);
        default: return ID_ENTIER | (i / 10 * 7 % 600000 + 5000);
        }
    };
    auto remplir_grande = [&](const char* nom) -> relation& {
        relation& r = *creer_relation(nom, "a");
        for (uint32_t j = 0; j < 5000; j++) {
            id_valeur v = ID_ENTIER | j;
            ajouter_ligne_distincte(r, &v);
        }
        for (uint32_t i = 1; i <= GRAND; i++) {
            id_valeur v = valeur(i);
            ajouter_ligne(r, &v);
        }
        // A new row repeated at once: the row it repeats lies among the
        // last slots, which the pass reaches without loading ahead.
        id_valeur derniere = ID_ENTIER | (100000000 + GRAND + 1);
        ajouter_ligne(r, &derniere);
        ajouter_ligne(r, &derniere);
        return r;
    };
    relation& r = remplir_grande("R");
    relation& s = remplir_grande("S");
    ASSERT_TRUE(retirer_repetitions_douteuses(r, 5001));
    ASSERT_TRUE(retirer_repetitions_par_partitions(s, 5001));
    EXPECT_EQ(flags(r), flags(s));
    EXPECT_EQ(r.nb_actifs, s.nb_actifs);
    EXPECT_LT(r.nb_actifs, 5000 + static_cast<int64_t>(GRAND) * 95 / 100);
    EXPECT_EQ(r.actifs[nb_slots_stockes(r) - 2], 1);
    EXPECT_EQ(r.actifs[nb_slots_stockes(r) - 1], 0);
}

TEST_F(douteuses, une_relation_lue_est_reglee_par_ses_douteuses_puis_par_son_index) {
    std::vector<int> attendus = remplir_relation("R", NB);
    relation& lue = *relation_existe("R");
    EXPECT_EQ(flags(lue), attendus);
    EXPECT_FALSE(lue.index_valide);
    EXPECT_TRUE(lue.garder_index);
    // Rows added after the read: the index is built and kept.
    ajouter_ligne(lue, ligne_en_attente(20).data());
    ajouter_ligne(lue, ligne(1, 2, 3).data());
    relation& relue = *relation_existe("R");
    EXPECT_TRUE(relue.index_valide);
    EXPECT_EQ(relue.actifs[nb_slots_stockes(relue) - 2], 0);
    EXPECT_EQ(relue.actifs[nb_slots_stockes(relue) - 1], 1);
}

TEST_F(douteuses, trop_de_douteuses_ou_pas_de_memoire_rien_n_est_fait) {
    // Rows without a new greatest id after the first few: too many are
    // doubtful, and the partitions settle the relation instead.
    relation& r = *creer_relation("R", "a,b,c");
    for (int i = 0; i < NB; i++)
        ajouter_ligne(
            r, ligne(static_cast<uint32_t>(i % 1000), static_cast<uint32_t>(i % 7), 1).data());
    std::vector<int> avant = flags(r);
    EXPECT_FALSE(retirer_repetitions_douteuses(r, 1));
    EXPECT_EQ(flags(r), avant);
    EXPECT_EQ(relation_existe("R")->nb_actifs, 7000);

    remplir_relation("S", NB);
    relation& s = *relation_enregistree("S");
    avant = flags(s);
    fixer_limite_memoire(1);
    EXPECT_FALSE(retirer_repetitions_douteuses(s, 5001));
    fixer_limite_memoire(0);
    EXPECT_EQ(flags(s), avant);
}
