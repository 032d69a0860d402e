/*
 * Builds operation descriptors and runs them. garnir_struct fills a descripteur with an operator
 * type, a source and up to three parameters, and names it with a temporary "#" name taken from the
 * current relation count, unless the type is OP_NOM. executer_operation sends the descriptor to
 * the matching relational operator, which writes into the given result name. When the journal is
 * active, it notes the operation before and after the call.
 */
#include "language/descripteur.h"

#include "driver/journal.h"
#include "operators/operateurs.h"
#include "store/relation.h"

std::string nom_temporaire(int32_t nb_relations) {
    // The suffix is the low byte of the count plus 64. When that byte is zero, for example with a
    // count of 192 (192 + 64 = 256, masked to 0), no suffix is added and the name is just "#".
    char suffixe = static_cast<char>((static_cast<uint32_t>(nb_relations) + 64u) & 0xFFu);
    std::string nom = "#";
    if (suffixe != '\0') nom += suffixe;
    return nom;
}

std::unique_ptr<descripteur> garnir_struct(int32_t type_op, const std::string& source,
                                           const std::string& param1, const std::string& param2,
                                           const std::string& param3) {
    auto d = std::make_unique<descripteur>();
    d->nom_operande = nom_temporaire(dico->nb_relations);
    d->type_op = type_op;
    // The temporary name is computed first and then replaced here, so a plain name operand carries
    // its source as its own name.
    if (type_op == OP_NOM) d->nom_operande = source;
    d->source = source;
    d->param1 = param1;
    d->param2 = param2;
    d->param3 = param3;
    return d;
}

// The comparison reaches the selections as the first character of its text.
static char comparaison(const descripteur& d) { return d.param2.empty() ? '\0' : d.param2[0]; }

// Calls the operator of `d`'s type.
static void evaluer(const std::string& nom_resultat, const descripteur& d) {
    switch (d.type_op) {
    case OP_SELECTION: selection(d.source, nom_resultat, d.param1, comparaison(d), d.param3); break;
    case OP_PROJECTION: projection(d.source, nom_resultat, d.param1); break;
    case OP_JOINTURE: jointure(d.source, d.param1, nom_resultat); break;
    case OP_RENOMMAGE: renommer(d.source, nom_resultat, d.param1, d.param2); break;
    case OP_UNION: union_rel(d.source, d.param1, nom_resultat); break;
    case OP_DIFFERENCE: difference(d.source, d.param1, nom_resultat); break;
    case OP_SELECTION_ATTRIBUT:
        selection_attribut(d.source, nom_resultat, d.param1, comparaison(d), d.param3);
        break;
    default: break;
    }
}

void executer_operation(const std::string& nom_resultat, const descripteur& d) {
    // The relation count is read before the operator runs, so the journal entry afterwards can be
    // given the count from before the operation.
    int32_t avant = dico->nb_relations;
    if (journal.actif) noter_debut_operation(nom_resultat, d);
    evaluer(nom_resultat, d);
    if (journal.actif) noter_operation(nom_resultat, d, avant);
}
