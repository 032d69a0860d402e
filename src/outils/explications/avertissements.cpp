// Warnings on the classic mistakes of runs that succeed, read from the
// operations each @let evaluated and from the relations they made.
#include "driver/journal.h"
#include "language/descripteur.h"
#include "language/jetons.h"
#include "outils/explications/interne.h"
#include "store/relation.h"
#include "store/valeurs.h"

#include <algorithm>
#include <cctype>

namespace {

// Keeps the names of `a` that also appear in `b`, in the order of `a`, by a linear search of `b`
// for each one. For a = (id, nom, ville) and b = (ville, id) it gives (id, ville).
std::vector<std::string> communs(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> c;
    for (const std::string& x : a)
        if (std::find(b.begin(), b.end(), x) != b.end()) c.push_back(x);
    return c;
}

// Only counts above 1 take the plural, so both 0 and 1 read "ligne".
std::string lignes(int64_t n) { return std::to_string(n) + (n > 1 ? " lignes" : " ligne"); }

// How an operand is named in a sentence.
std::string operande(const std::string& nom) {
    // A name beginning with '#' is an intermediate result with no user-visible name, so the
    // sentence names it generically instead.
    return nom.starts_with("#") ? "l'opérande calculé" : nom;
}

// Warns on a join whose operands share no attribute, giving the active row counts (3 × 4 = 12
// lignes), or on a join that is empty although both operands have rows. It says nothing if any of
// the three relations can no longer be found.
void avertir_jointure(const operation_notee& op, std::vector<std::pair<std::string, std::string>>& sortie) {
    const relation* g = trouver_relation(op.desc.source);
    const relation* d = trouver_relation(op.desc.param1);
    const relation* r = trouver_relation(op.resultat);
    if (!g || !d || !r) return;
    std::vector<std::string> c = communs(attributs_de(*g), attributs_de(*d));
    if (c.empty()) {
        sortie.emplace_back(
            "produit_cartesien",
            operande(op.desc.source) + " et " + operande(op.desc.param1) +
                " n'ont aucun attribut commun : JOIN en fait le produit cartésien, " +
                lignes(g->nb_actifs) + " × " + lignes(d->nb_actifs) + " = " +
                lignes(r->nb_actifs) + ". Renommez (RENAME) l'attribut qui devait les relier.");
        return;
    }
    // An operand with no rows empties any join, so the warning is kept for the case where only the
    // equality on the common attributes can explain the empty result.
    if (r->nb_actifs == 0 && g->nb_actifs > 0 && d->nb_actifs > 0)
        sortie.emplace_back("jointure_vide",
                            "La jointure de " + operande(op.desc.source) + " et de " +
                                operande(op.desc.param1) +
                                " ne donne aucune ligne : elle égale tous leurs attributs communs (" +
                                joindre(c) + "). Un attribut commun sans rapport (comme un nom) "
                                "vide la jointure : projetez-le ou renommez-le d'abord.");
}

// Looks only at selections that kept nothing, and only when the selected attribute exists in the
// source. It then searches the active rows for a value equal to the constant once both are
// lowercased. For ville = "paris" with a row holding "Paris", it reports "Paris" and stops at that
// first match.
void avertir_selection(const operation_notee& op, std::vector<std::pair<std::string, std::string>>& sortie) {
    const relation* src = trouver_relation(op.desc.source);
    const relation* r = trouver_relation(op.resultat);
    if (!src || !r || r->nb_actifs > 0) return;
    std::vector<std::string> attributs = attributs_de(*src);
    auto position = std::find(attributs.begin(), attributs.end(), op.desc.param1);
    if (position == attributs.end()) return;
    auto i = static_cast<size_t>(position - attributs.begin());
    std::string cherche = minuscules(op.desc.param3);
    // Slot by slot, one value at a time: the relation may be large.
    std::string valeur;
    // Scans slots 1 up to stockes - 1 and skips the inactive ones, so slot 0 is never read.
    for (int64_t slot = 1; slot < src->stockes; slot++) {
        if (!src->actifs[slot]) continue;
        valeur.clear();
        ajouter_texte_valeur(valeur, valeurs_slot(*src, slot)[i]);
        if (minuscules(valeur) != cherche) continue;
        sortie.emplace_back("casse", "La sélection " + op.desc.param1 + " = \"" + op.desc.param3 +
                                         "\" ne garde aucune ligne, mais " + op.desc.param1 +
                                         " vaut \"" + valeur +
                                         "\" : les valeurs se comparent casse comprise.");
        return;
    }
}

} // namespace

// The warnings carry `k`, the index of the statement in the journal. Only @let statements that ran
// to the end are examined, and each operation's notes are collected first. They then get the
// statement's file name and its line within that file.
std::vector<avertissement> avertir(const journal_execution& j, const sources& s) {
    std::vector<avertissement> avertissements;
    for (size_t k = 0; k < j.instructions.size(); k++) {
        const instruction_notee& ins = j.instructions[k];
        if (ins.mot != AT_LET || ins.interrompue) continue;
        std::vector<std::pair<std::string, std::string>> notes;
        for (const operation_notee& op : ins.operations) {
            // An operation that created nothing is reported from its descriptor alone, since no
            // result relation exists to inspect.
            if (!op.creee) {
                // algrel makes no relation then, and says nothing.
                notes.emplace_back("schemas_differents",
                                   comparer_operandes(op.desc) + " : aucune relation " +
                                       op.resultat + " n'est créée.");
                continue;
            }
            const descripteur& d = op.desc;
            switch (d.type_op) {
            case OP_JOINTURE: avertir_jointure(op, notes); break;
            case OP_SELECTION: avertir_selection(op, notes); break;
            case OP_SELECTION_ATTRIBUT:
                // With the same name on both sides of "=", every row compares equal to itself.
                // This is most likely a constant written without quotes.
                if (d.param1 == d.param3 && d.param2 == "=")
                    notes.emplace_back("comparaison_identique",
                                       "La sélection " + d.param1 + " = " + d.param3 +
                                           " compare l'attribut à lui-même : elle garde toutes "
                                           "les lignes. Pour une constante, écrivez " + d.param1 +
                                           " = \"" + d.param3 + "\".");
                break;
            case OP_UNION:
            case OP_DIFFERENCE:
                // The same operand on both sides makes UNION return that relation and MINUS return
                // an empty one, whatever the rows.
                if (d.source == d.param1)
                    notes.emplace_back("meme_operande",
                                       std::string(d.type_op == OP_UNION ? "UNION" : "MINUS") +
                                           " de " + operande(d.source) + " avec elle-même : " +
                                           (d.type_op == OP_UNION ? "le résultat est la relation même."
                                                                  : "le résultat est vide."));
                break;
            default: break;
            }
        }
        for (auto& [code, message] : notes)
            avertissements.push_back(avertissement{k, code, nom_fichier(s, ins.fichier),
                                                   ligne_dans_fichier(j, ins.fichier, ins.ligne),
                                                   message});
    }
    return avertissements;
}
