#include "store/lignes_douteuses.h"

#include "store/hachage.h"
#include "store/memoire.h"
#include "store/relation.h"
#include "store/table_ouverte.h"

#include <algorithm>
#include <new>

namespace {

// Doubtful rows are looked for while they are at most a tenth of the slots
// (and a first few): most slots of the pass then find nothing in the
// filter. With more, the pass costs more than partitions, which spare
// memory only.
size_t douteuses_au_plus(int64_t slots) { return 4096 + static_cast<size_t>(slots) / 10; }

// How many rows ahead a row's hash is taken and its entry loaded.
constexpr int64_t AVANCE = 32;

// The values of one attribute over the doubtful rows, as one bit each in a
// bit set of 16 bits a row (which stays in cache): a slot whose value there
// is absent repeats none of them, and one multiplication tells it, before
// its whole row is hashed. Its bits are those of a mixed hash of the id.
struct valeurs_colonne {
    std::vector<uint64_t> bits;
    int decalage = 64;  // 64 - log2(bits in the set)
    size_t marques = 0; // bits set

    size_t place(id_valeur id) const {
        return static_cast<size_t>(((id ^ graine_hachage) * 0x9E3779B97F4A7C15ull) >> decalage);
    }
    void marquer(id_valeur id) {
        size_t i = place(id);
        marques += (bits[i / 64] >> (i % 64) & 1) ^ 1;
        bits[i / 64] |= uint64_t{1} << (i % 64);
    }
    bool peut_contenir(id_valeur id) const {
        size_t i = place(id);
        return bits[i / 64] >> (i % 64) & 1;
    }
    void precharger_place(id_valeur id) const { precharger(&bits[place(id) / 64]); }
};

// From this size on, a bit set no longer stays in the second-level cache
// (2 MiB on the machines measured, shared with the slots read and the
// filter): the pass then loads each slot's word ahead (AVANCE_BITS slots),
// since a miss on every slot would cost more than the whole test.
constexpr size_t GRAND_BITS = size_t{2} << 20;
constexpr int64_t AVANCE_BITS = 64;

// The distinct doubtful rows, each held by its first slot, in a hash set
// and in a filter of 16 bits a row, small enough to stay in cache: most
// rows of the pass are found absent there, without reading the set. The
// filter takes its bits from the high half of a row's hash, the set places
// its entries by the low half. Before both, each slot of the pass is tried
// on the values of one attribute (`colonne`): the one where the doubtful
// rows hold the most distinct values, which the other rows mostly miss.
struct ensemble_douteuses {
    index_lignes table;
    std::vector<uint64_t> filtre; // two bits of one word a row
    size_t masque = 0;            // words of the filter, minus one
    std::vector<valeurs_colonne> colonnes; // one per attribute
    int32_t colonne = 0;
    size_t octets = 0; // counted in the memory ceiling while held

    size_t mot(uint64_t hachage) const { return (hachage >> 32) & masque; }
    static uint64_t bits(uint64_t hachage) {
        return uint64_t{1} << (hachage >> 58) | uint64_t{1} << ((hachage >> 52) & 63);
    }
    bool peut_contenir(uint64_t hachage) const {
        return (filtre[mot(hachage)] & bits(hachage)) == bits(hachage);
    }
    void marquer(uint64_t hachage) { filtre[mot(hachage)] |= bits(hachage); }
    ~ensemble_douteuses() { decompter_memoire(octets); }
};

// Sizes `ens` for `nombre` rows; false when the memory is refused.
bool reserver(ensemble_douteuses& ens, size_t nombre, int32_t champs) {
    size_t mots = 1;
    while (mots * 4 < nombre) mots *= 2;
    int bits_colonne = 9;
    while ((size_t{1} << bits_colonne) < 16 * nombre) bits_colonne++;
    size_t mots_colonne = size_t{1} << (bits_colonne - 6);
    size_t octets = capacite_pour(nombre) * sizeof(entree_ligne) + mots * sizeof(uint64_t) +
                    static_cast<size_t>(champs) * mots_colonne * sizeof(uint64_t);
    if (!essayer_memoire(octets)) return false;
    try {
        reserver_table(ens.table, nombre);
        ens.filtre.assign(mots, 0);
        ens.colonnes.resize(static_cast<size_t>(champs));
        for (valeurs_colonne& c : ens.colonnes) {
            c.bits.assign(mots_colonne, 0);
            c.decalage = 64 - bits_colonne;
        }
    } catch (const std::bad_alloc&) {
        decompter_memoire(octets);
        return false;
    }
    ens.masque = mots - 1;
    ens.octets = octets;
    return true;
}

// The attribute whose values are tried first in the pass: that of the most
// distinct values among the doubtful rows, as their bit sets count them.
int32_t choisir_colonne(const ensemble_douteuses& ens) {
    int32_t choisie = 0;
    size_t meilleur = 0;
    for (size_t i = 0; i < ens.colonnes.size(); i++) {
        if (ens.colonnes[i].marques > meilleur) {
            meilleur = ens.colonnes[i].marques;
            choisie = static_cast<int32_t>(i);
        }
    }
    return choisie;
}

void retirer(relation& rel, int64_t slot) {
    rel.actifs[slot] = 0;
    rel.nb_actifs--;
}

// The test of equality with the row of `slot`, for the set's lookups.
template <int32_t N> auto egale_a(const relation& rel, int64_t slot) {
    const id_valeur* valeurs = valeurs_ligne<N>(rel, slot);
    return [&rel, valeurs](const entree_ligne& e) {
        return lignes_egales(valeurs, valeurs_ligne<N>(rel, e.slot), champs_de<N>(rel));
    };
}

// Puts the doubtful rows of `rel` in `ens`, retiring each one that repeats an
// earlier one. They lie anywhere in the slots: each is loaded AVANCE rows
// ahead, its entry AVANCE / 2 ahead.
template <int32_t N>
void remplir(relation& rel, const std::vector<uint32_t>& douteuses, ensemble_douteuses& ens) {
    size_t nombre = douteuses.size();
    uint64_t hachages[AVANCE];
    for (size_t j = 0; j < std::min<size_t>(nombre, AVANCE); j++)
        precharger(valeurs_ligne<N>(rel, douteuses[j]));
    for (size_t j = 0; j < std::min<size_t>(nombre, AVANCE / 2); j++)
        hachages[j % AVANCE] = hachage_ligne<N>(rel, douteuses[j]);
    for (size_t j = 0; j < nombre; j++) {
        if (j + AVANCE < nombre) precharger(valeurs_ligne<N>(rel, douteuses[j + AVANCE]));
        if (size_t k = j + AVANCE / 2; k < nombre) {
            hachages[k % AVANCE] = hachage_ligne<N>(rel, douteuses[k]);
            precharger_table(ens.table, static_cast<uint32_t>(hachages[k % AVANCE]));
        }
        uint32_t slot = douteuses[j];
        uint64_t hachage = hachages[j % AVANCE];
        uint32_t empreinte = static_cast<uint32_t>(hachage);
        entree_ligne* place = chercher_case(ens.table, empreinte, egale_a<N>(rel, slot));
        if (!place->vide()) {
            retirer(rel, slot);
            continue;
        }
        ajouter_dans(ens.table, place, entree_ligne{empreinte, slot});
        ens.marquer(hachage);
        const id_valeur* valeurs = valeurs_ligne<N>(rel, slot);
        for (int32_t i = 0; i < champs_de<N>(rel); i++) ens.colonnes[i].marquer(valeurs[i]);
    }
    ens.colonne = choisir_colonne(ens);
}

// The slots among [debut, fin) whose value in the chosen attribute may be
// one of the doubtful rows', in order, into `candidates`; answers how many.
// The loop has no branch on the answer: each slot is written, and kept by
// moving on past it.
template <int32_t N>
size_t garder_candidates(const relation& rel, const ensemble_douteuses& ens, int64_t debut,
                         int64_t fin, uint32_t* candidates) {
    const valeurs_colonne& colonne = ens.colonnes[static_cast<size_t>(ens.colonne)];
    const id_valeur* valeurs = valeurs_ligne<N>(rel, debut) + ens.colonne;
    size_t nombre = 0;
    int64_t slot = debut;
    if (colonne.bits.size() * sizeof(uint64_t) >= GRAND_BITS) {
        for (; slot + AVANCE_BITS < fin; slot++, valeurs += champs_de<N>(rel)) {
            colonne.precharger_place(valeurs[AVANCE_BITS * champs_de<N>(rel)]);
            candidates[nombre] = static_cast<uint32_t>(slot);
            nombre += colonne.peut_contenir(*valeurs);
        }
    }
    for (; slot < fin; slot++, valeurs += champs_de<N>(rel)) {
        candidates[nombre] = static_cast<uint32_t>(slot);
        nombre += colonne.peut_contenir(*valeurs);
    }
    return nombre;
}

// Retires each row of `ens` that repeats one of the live slots `candidates`
// that are not doubtful (`prochaine` is the first doubtful slot not yet
// passed). Each candidate's hash is taken AVANCE candidates ahead and its
// word of the filter loaded; AVANCE / 2 ahead, it is tried in the filter,
// and the entry loaded when it may be there; AVANCE / 4 ahead, the row of
// that entry.
template <int32_t N>
void chercher_parmi(relation& rel, const uint32_t* candidates, size_t nombre,
                    std::vector<uint32_t>::const_iterator& prochaine,
                    std::vector<uint32_t>::const_iterator fin_douteuses,
                    const ensemble_douteuses& ens) {
    uint64_t hachages[AVANCE] = {};
    bool possibles[AVANCE] = {};
    auto hacher = [&](size_t j) {
        hachages[j % AVANCE] = hachage_ligne<N>(rel, candidates[j]);
        precharger(&ens.filtre[ens.mot(hachages[j % AVANCE])]);
    };
    auto filtrer = [&](size_t j) {
        uint64_t hachage = hachages[j % AVANCE];
        possibles[j % AVANCE] = ens.peut_contenir(hachage);
        if (possibles[j % AVANCE]) precharger_table(ens.table, static_cast<uint32_t>(hachage));
    };
    auto charger_candidate = [&](size_t j) {
        if (!possibles[j % AVANCE]) return;
        uint32_t empreinte = static_cast<uint32_t>(hachages[j % AVANCE]);
        if (auto* entree = premiere_candidate(ens.table, empreinte))
            precharger(valeurs_ligne<N>(rel, entree->slot));
    };
    for (size_t j = 0; j < std::min<size_t>(nombre, AVANCE); j++) hacher(j);
    for (size_t j = 0; j < std::min<size_t>(nombre, AVANCE / 2); j++) filtrer(j);
    for (size_t j = 0; j < std::min<size_t>(nombre, AVANCE / 4); j++) charger_candidate(j);
    for (size_t j = 0; j < nombre; j++) {
        int64_t slot = candidates[j];
        uint64_t hachage = hachages[j % AVANCE];
        bool possible = possibles[j % AVANCE];
        if (j + AVANCE < nombre) hacher(j + AVANCE);
        if (j + AVANCE / 2 < nombre) filtrer(j + AVANCE / 2);
        if (j + AVANCE / 4 < nombre) charger_candidate(j + AVANCE / 4);
        while (prochaine != fin_douteuses && *prochaine < slot) ++prochaine;
        if (prochaine != fin_douteuses && *prochaine == slot) continue;
        if (!possible || !rel.actifs[slot]) continue;
        const entree_ligne* trouvee =
            trouver_entree(ens.table, static_cast<uint32_t>(hachage), egale_a<N>(rel, slot));
        if (trouvee && trouvee->slot > slot) retirer(rel, trouvee->slot);
    }
}

// Retires each row of `ens` that repeats a live slot of `rel` that is not
// doubtful, in one pass over them in order. These rows are distinct (those
// before the waiting ones, and those that hold a new greatest id), so each
// entry is found once at most. The slots are taken PAQUET at a time: first
// tried on the values of the chosen attribute, which most of them miss, then
// the few kept looked up.
template <int32_t N>
void chercher_anterieures(relation& rel, const std::vector<uint32_t>& douteuses,
                          const ensemble_douteuses& ens) {
    constexpr int64_t PAQUET = 16384;
    std::vector<uint32_t> candidates(PAQUET);
    auto prochaine = douteuses.begin();
    int64_t fin = nb_slots_stockes(rel);
    for (int64_t debut = 1; debut < fin; debut += PAQUET) {
        size_t nombre = garder_candidates<N>(rel, ens, debut, std::min(fin, debut + PAQUET),
                                             candidates.data());
        chercher_parmi<N>(rel, candidates.data(), nombre, prochaine, douteuses.end(), ens);
    }
}

// The live slots of `rel` from `debut` on that hold no id greater than all
// those before them in the same attribute, in order, into `douteuses`; the
// maximums are brought up to each slot on the way. False when they are more
// than douteuses_au_plus.
template <int32_t N>
bool trouver_douteuses(relation& rel, int64_t debut, std::vector<uint32_t>& douteuses) {
    mettre_a_jour_maximums(rel, debut);
    int64_t fin = nb_slots_stockes(rel);
    size_t limite = douteuses_au_plus(fin);
    int64_t* maximums = rel.maximums.data();
    int64_t slot = std::max<int64_t>(debut, 1);
    for (; slot < fin && douteuses.size() <= limite; slot++) {
        bool nouvelle =
            monter_maximums_ligne<N>(maximums, valeurs_ligne<N>(rel, slot), rel.nb_champs);
        if (!nouvelle && rel.actifs[slot]) douteuses.push_back(static_cast<uint32_t>(slot));
    }
    rel.maximums_jusqu_a = slot;
    return douteuses.size() <= limite;
}

template <int32_t N> bool retirer_douteuses(relation& rel, int64_t debut) {
    std::vector<uint32_t> douteuses;
    if (!trouver_douteuses<N>(rel, debut, douteuses)) return false;
    if (douteuses.empty()) return true; // every waiting row holds a new greatest id
    ensemble_douteuses ens;
    if (!reserver(ens, douteuses.size(), rel.nb_champs)) return false;
    remplir<N>(rel, douteuses, ens);
    chercher_anterieures<N>(rel, douteuses, ens);
    return true;
}

} // namespace

bool retirer_repetitions_douteuses(relation& rel, int64_t debut) {
    return selon_champs(rel, [&](auto n) { return retirer_douteuses<n()>(rel, debut); });
}
