/*
 * Shared helpers for the explanations: lookups in the store the run left, reached through the
 * global `dico`; French phrasing of relation names; and the choice of a near name by
 * case-insensitive edit distance. Each function stands alone. Those that read `dico` answer null
 * or empty when it is null, so callers need not check for a store first.
 */
#include "outils/explications/interne.h"

#include "driver/journal.h"
#include "language/descripteur.h"
#include "store/relation.h"

#include <algorithm>
#include <cctype>

const relation* trouver_relation(const std::string& nom) {
    // With no store held, every name is unknown rather than an error.
    if (!dico) return nullptr;
    auto trouve = dico->par_nom.find(nom);
    return trouve == dico->par_nom.end() ? nullptr : trouve->second;
}

std::vector<std::string> attributs_de(const relation& rel) {
    // Packs the relation's stored data, tuple count and active count into the state that
    // attributs_releve reads its attribute names from.
    return attributs_releve(etat_releve{const_cast<relation*>(&rel), rel.stockes, rel.nb_tuples,
                                        rel.nb_actifs});
}

std::string decrire_relation(const std::string& nom, const std::vector<std::string>& attributs) {
    // A leading "#" marks an intermediate result, so "#B" with x gives "le résultat intermédiaire
    // #B (x)" and "R" with a, b gives "la relation R (a, b)".
    std::string debut = nom.starts_with("#") ? "le résultat intermédiaire " + nom : "la relation " + nom;
    return debut + " (" + joindre(attributs) + ")";
}

std::string capitale(std::string texte) {
    // Only the first byte is changed; the cast to unsigned char keeps bytes of 0x80 and above out
    // of the range std::toupper rejects.
    if (!texte.empty()) texte[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(texte[0])));
    return texte;
}

std::vector<std::string> relations_nommables() {
    std::vector<std::string> noms;
    if (!dico) return noms;
    for (const entree_dico& e : dico->entrees)
        if (!e.nom.starts_with("#")) noms.push_back(e.nom);
    return noms;
}

std::string minuscules(std::string texte) {
    for (char& c : texte) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return texte;
}

std::string precede_de(const std::string& groupe) {
    // Only "le " contracts: "le résultat intermédiaire #B" gives "du résultat intermédiaire #B",
    // while "la relation R" gives "de la relation R".
    return groupe.starts_with("le ") ? "du " + groupe.substr(3) : "de " + groupe;
}

std::string octet_hexa(unsigned char octet) {
    static const char hexa[] = "0123456789ABCDEF";
    // High nibble, then low nibble: 233 >> 4 is 14, which gives 'E', and 233 & 15 is 9, so the
    // result is "0xE9".
    return std::string("0x") + hexa[octet >> 4] + hexa[octet & 15];
}

namespace {

// The edit distance of `a` and `b` (insertions, deletions, substitutions).
size_t distance(const std::string& a, const std::string& b) {
    // Uses a single row: before row i is computed, ligne[j] is the distance between the first i-1
    // characters of a and the first j of b. For "abc" and "abd" the result is 1.
    std::vector<size_t> ligne(b.size() + 1);
    for (size_t j = 0; j <= b.size(); j++) ligne[j] = j;
    for (size_t i = 1; i <= a.size(); i++) {
        // Keeps the previous row's value at j-1, which is overwritten before the cell at j needs
        // it.
        size_t diagonale = ligne[0];
        ligne[0] = i;
        for (size_t j = 1; j <= b.size(); j++) {
            size_t haut = ligne[j];
            ligne[j] = std::min({ligne[j] + 1, ligne[j - 1] + 1,
                                 diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonale = haut;
        }
    }
    return ligne[b.size()];
}

} // namespace

std::string nom_proche(const std::string& nom, const std::vector<std::string>& candidats) {
    // A case-only difference wins before any distance is measured. The first such candidate in
    // order is returned.
    for (const std::string& c : candidats)
        if (c != nom && minuscules(c) == minuscules(nom)) return c;
    // Long names are only compared when their lengths allow a near miss.
    size_t permis = nom.size() <= 3 ? 1 : 2;
    std::string meilleur;
    // Starting one above the allowance keeps only distances up to permis. The strict < keeps the
    // first candidate among ties.
    size_t meilleure = permis + 1;
    for (const std::string& c : candidats) {
        // A length gap larger than permis cannot be closed in permis edits, so the distance is not
        // computed.
        if (c == nom || (c.size() > nom.size() ? c.size() - nom.size() : nom.size() - c.size()) > permis)
            continue;
        size_t d = distance(minuscules(nom), minuscules(c));
        // A distance equal to the longer length means nothing matched. For "a" against "b", d is 1
        // and permis is 1, but 1 < 1 fails, so "b" is refused.
        if (d < meilleure && d < std::max(c.size(), nom.size())) meilleur = c, meilleure = d;
    }
    return meilleur;
}

std::string comparer_operandes(const descripteur& d) {
    const relation* g = trouver_relation(d.source);
    const relation* dr = trouver_relation(d.param1);
    // An operand missing from the store is described with an empty attribute list "()".
    std::vector<std::string> ag = g ? attributs_de(*g) : std::vector<std::string>{};
    std::vector<std::string> ad = dr ? attributs_de(*dr) : std::vector<std::string>{};
    std::string texte = std::string(d.type_op == OP_UNION ? "UNION" : "MINUS") + " " +
                        precede_de(decrire_relation(d.source, ag)) + " et " +
                        precede_de(decrire_relation(d.param1, ad)) + " : ";
    // Sorted copies compare the attributes as a multiset: (a, b) against (b, a) sort equal, which
    // gives the "order only" sentence.
    std::vector<std::string> tg = ag, td = ad;
    std::sort(tg.begin(), tg.end());
    std::sort(td.begin(), td.end());
    if (tg == td) return texte + "seul l'ordre des attributs diffère";
    return texte + "leurs attributs diffèrent";
}

std::string guillemets(const std::string& texte) { return "« " + texte + " »"; }

std::string_view texte_fichier(const sources& s, int fichier) {
    // A negative or out-of-range index gives an empty view, not an error.
    if (fichier < 0 || static_cast<size_t>(fichier) >= s.fichiers.size()) return {};
    return s.fichiers[static_cast<size_t>(fichier)].texte;
}
