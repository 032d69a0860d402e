// Explanations of the catalogue's errors: the culprit read back from the
// statement or from the operation being evaluated, and the store as the run
// left it.
#include "driver/journal.h"
#include "language/descripteur.h"
#include "language/jetons.h"
#include "outils/explications/interne.h"
#include "store/fins_items.h"
#include "store/relation.h"

#include <algorithm>

namespace {

// Where the culprit is looked for: lines [de, a] of `texte`; `rang` is the
// number of operations of the failing one's kind that its statement
// evaluated before it (its keyword is looked for after as many others).
struct contexte {
    std::string_view texte;
    int32_t de = 0;
    int32_t a = 0;
    int rang = 0;
};

// Points `e` at the first occurrence of `mot` in the statement (after
// c.rang others for an operator's keyword), after its ':' when `apres`;
// answers whether there is one.
bool souligner(explication& e, const contexte& c, const std::string& mot, bool apres) {
    // Only the operator keywords JOIN, UNION and MINUS skip `rang` earlier occurrences. A relation
    // or attribute name is matched at its first occurrence.
    place_texte p;
    bool mot_cle = mot == "JOIN" || mot == "UNION" || mot == "MINUS";
    if (!chercher_mot(c.texte, c.de, c.a, mot, apres, p, mot_cle ? c.rang : 0)) return false;
    // The line stays that of the statement's keyword: columns only on it.
    if (c.a > c.de && p.ligne != c.de) return false;
    e.ligne_fichier = p.ligne;
    e.colonne_debut = p.debut;
    e.colonne_fin = p.fin;
    return true;
}

std::string accorder_nombre(size_t n, const std::string& singulier, const std::string& pluriel) {
    return std::to_string(n) + " " + (n > 1 ? pluriel : singulier);
}

// "Vouliez-vous dire « x » ?" when a name is near `nom`, else empty.
std::string vouliez_vous(const std::string& nom, const std::vector<std::string>& candidats) {
    std::string proche = nom_proche(nom, candidats);
    return proche.empty() ? "" : "Vouliez-vous dire " + guillemets(proche) + " ?";
}

// The culprit is underlined if it can be found. The text then lists every nameable relation, or
// says none exists yet, and suggests the nearest name.
void relation_absente(explication& e, const contexte& c, const std::string& nom, bool apres) {
    souligner(e, c, nom, apres);
    std::vector<std::string> existantes = relations_nommables();
    e.texte = "La relation " + guillemets(nom) + " n'existe pas. ";
    e.texte += existantes.empty() ? "Aucune relation n'existe encore."
                                  : "Relations existantes : " + joindre(existantes) + ".";
    e.suggestion = vouliez_vous(nom, existantes);
}

// When `nom` is the name of an @let whose union or difference made nothing,
// says so.
void expliquer_non_creee(explication& e, const journal_execution& j, const std::string& nom) {
    // Searches the whole journal for an operation that was meant to produce `nom` but created
    // nothing. For the first one found, it appends the statement and the operand comparison to the
    // text already written and replaces the suggestion.
    for (const instruction_notee& ins : j.instructions)
        for (const operation_notee& op : ins.operations)
            if (op.resultat == nom && !op.creee) {
                std::string raison = guillemets(nom);
                raison += " n'a pas été créée par ";
                raison += ins.texte;
                raison += " : ";
                raison += comparer_operandes(op.desc);
                e.texte += ' ';
                e.texte += raison;
                e.texte += '.';
                e.suggestion = "Projetez (PROJECT) ou renommez (RENAME) les opérandes pour qu'ils "
                               "aient les mêmes attributs dans le même ordre.";
                return;
            }
}

// The statement of the run that created the relation `nom`, if any.
const instruction_notee* createur(const journal_execution& j, const std::string& nom) {
    // Each statement owns the dictionary entries from premiere_relation up to fin_relations, so
    // the relation is traced back through those index ranges. Without a dictionary there is
    // nothing to search.
    if (!dico) return nullptr;
    for (const instruction_notee& ins : j.instructions)
        for (int32_t i = ins.premiere_relation; i < ins.fin_relations; i++)
            if (dico->entrees[static_cast<size_t>(i)].nom == nom) return &ins;
    return nullptr;
}

// The creating statement is quoted with its file and line only when it is a different statement
// from the one that failed. A @let that collides with a relation it created itself gets just the
// general sentence.
void relation_existante(explication& e, const contexte& c, const journal_execution& j,
                        const sources& s, const std::string& nom, const instruction_notee* courante) {
    souligner(e, c, nom, false);
    e.texte = "La relation " + guillemets(nom) + " existe déjà";
    const instruction_notee* ins = createur(j, nom);
    if (ins && ins != courante)
        e.texte += " : elle a été créée par " + ins->texte + " (" + nom_fichier(s, ins->fichier) +
                   ", ligne " + std::to_string(ligne_dans_fichier(j, ins->fichier, ins->ligne)) +
                   ")";
    e.texte += ". Une relation ne se crée qu'une fois et ne se remplace pas.";
    e.suggestion = "Donnez un autre nom au résultat.";
}

// Besides the nearest attribute name, the text lists the other relations that do have the
// attribute, as a hint to join first. When `peut_etre_valeur` is set, it also suggests quoting the
// name as a value.
void attribut_absent(explication& e, const contexte& c, const std::string& relation_nom,
                     const std::string& attribut, bool peut_etre_valeur) {
    souligner(e, c, attribut, true);
    const relation* rel = trouver_relation(relation_nom);
    std::vector<std::string> attributs = rel ? attributs_de(*rel) : std::vector<std::string>{};
    e.texte = capitale(decrire_relation(relation_nom, attributs)) + " n'a pas d'attribut " +
              guillemets(attribut) + ".";
    // The attribute may belong to another relation, to be joined first.
    std::vector<std::string> ailleurs;
    for (const std::string& nom : relations_nommables())
        if (const relation* autre = trouver_relation(nom); autre && nom != relation_nom) {
            std::vector<std::string> a = attributs_de(*autre);
            if (std::find(a.begin(), a.end(), attribut) != a.end()) ailleurs.push_back(nom);
        }
    if (!ailleurs.empty())
        e.texte += std::string(" ") + "« " + attribut + " » est un attribut de " + joindre(ailleurs) +
                   " : il faut d'abord joindre.";
    e.suggestion = vouliez_vous(attribut, attributs);
    if (peut_etre_valeur) {
        if (!e.suggestion.empty()) e.suggestion += " ";
        e.suggestion += "Si " + guillemets(attribut) +
                        " est une valeur, écrivez-la entre guillemets doubles : \"" + attribut +
                        "\".";
    }
}

// The character that cut the list ending at byte `fin` of `texte`, with its
// place: a comma followed by a blank or by a character outside the
// language, or such a character itself. Empty when the line ends there.
std::string coupure(std::string_view texte, size_t fin, place_texte& place) {
    // A comma followed by a blank or tab points at that blank, as in "a, b". A comma followed by
    // anything else is skipped, and the next character is examined. A CR is reported as such,
    // while any other blank, or a newline, means no culprit. Otherwise the whole character is
    // taken, with all of its bytes when it is multi-byte, as in "a,é". The byte and line range are
    // stored in `place`.
    if (fin >= texte.size() || texte[fin] == '\n') return {};
    size_t i = fin;
    if (texte[i] == ',' && i + 1 < texte.size()) {
        if (texte[i + 1] == ' ' || texte[i + 1] == '\t') {
            place = placer(texte, static_cast<int64_t>(i + 1), 1);
            return " ";
        }
        i++;
    }
    if (texte[i] == ' ' || texte[i] == '\t' || texte[i] == '\n' || texte[i] == '\r') {
        if (texte[i] == '\r') {
            place = placer(texte, static_cast<int64_t>(i), 1);
            return "\r";
        }
        return {};
    }
    size_t n = longueur_caractere(texte, i);
    place = placer(texte, static_cast<int64_t>(i), static_cast<int64_t>(n));
    return std::string(texte.substr(i, n));
}

// How a character that cut a list is named in a sentence.
std::string nommer_caractere(const std::string& c) {
    // Control bytes and DEL are named by their hexadecimal value, since they cannot be shown
    // between guillemets.
    if (c == " ") return "un blanc";
    if (c == "\r") return "un retour chariot";
    if (c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7F)) {
        return "l'octet " + octet_hexa(static_cast<unsigned char>(c[0]));
    }
    return "le caractère " + guillemets(c);
}

// Compares the relation's attribute count with the number of values in the list. Then, starting
// right after the erroneous token (octet + longueur), it looks for the character that cut the list
// short and points the explanation at it.
void schema_donnee(explication& e, const contexte& c, const erreur_notee& err,
                   const std::string& nom, const std::string& liste) {
    const relation* rel = trouver_relation(nom);
    std::vector<std::string> attributs = rel ? attributs_de(*rel) : std::vector<std::string>{};
    std::vector<std::string> valeurs = couper_liste(liste);
    e.texte = "La relation " + nom + " a " + accorder_nombre(attributs.size(), "attribut", "attributs") +
              " (" + joindre(attributs) + ") mais la ligne donne " +
              accorder_nombre(valeurs.size(), "valeur", "valeurs") + " (" + joindre(valeurs) + ").";
    place_texte p;
    std::string car = coupure(c.texte, static_cast<size_t>(err.octet + err.longueur), p);
    // No cutting character was found, so the list really has the wrong length. The relation's name
    // is underlined instead.
    if (car.empty()) {
        souligner(e, c, nom, false);
        e.suggestion = "Donnez une valeur par attribut, dans l'ordre des attributs, séparées par "
                       "des virgules.";
        return;
    }
    e.ligne_fichier = p.ligne;
    e.colonne_debut = p.debut;
    e.colonne_fin = p.fin;
    std::string nomme = nommer_caractere(car);
    // Makes the phrase agree with "à": "le caractère « é »" becomes "au caractère « é »", while
    // "un blanc" becomes "à un blanc".
    nomme = nomme.starts_with("le ") ? "au " + nomme.substr(3) : "à " + nomme;
    e.texte += " La liste s'arrête " + nomme + " (colonne " +
               std::to_string(p.debut) + "), que le langage n'accepte pas dans une valeur.";
    if (car == " ")
        e.suggestion = "Pas de blanc après une virgule : écrivez les valeurs collées, a,b,c.";
    else if (car == "\r")
        e.suggestion = "Le fichier a des fins de ligne Windows : enregistrez-le avec des fins de "
                       "ligne Unix (LF).";
    else
        e.suggestion = "Une valeur ne s'écrit qu'avec des lettres sans accent, des chiffres et "
                       "« _ » : remplacez ou retirez " + guillemets(car) + ".";
}

// Describes both operands with their attribute lists and counts. A missing operand shows an empty
// list. When comparer_operandes finds that the same attributes are only in a different order, that
// is stated too.
void schemas_differents(explication& e, const contexte& c, const descripteur& d) {
    const relation* g = trouver_relation(d.source);
    const relation* dr = trouver_relation(d.param1);
    std::vector<std::string> ag = g ? attributs_de(*g) : std::vector<std::string>{};
    std::vector<std::string> ad = dr ? attributs_de(*dr) : std::vector<std::string>{};
    std::string op = d.type_op == OP_UNION ? "UNION" : "MINUS";
    souligner(e, c, op, true);
    e.texte = op + " demande deux opérandes de mêmes attributs ; à gauche " +
              decrire_relation(d.source, ag) + ", " + accorder_nombre(ag.size(), "attribut", "attributs") +
              ", à droite " + decrire_relation(d.param1, ad) + ", " +
              accorder_nombre(ad.size(), "attribut", "attributs") + ".";
    if (comparer_operandes(d).ends_with("seul l'ordre des attributs diffère"))
        e.texte += " Seul l'ordre des attributs diffère.";
    e.suggestion = "Projetez (PROJECT) ou renommez (RENAME) les opérandes pour qu'ils aient les "
                   "mêmes attributs dans le même ordre.";
}

// For a join, the count shown is the sum of both operands' attributes, e.g. 6 + 5 = 11 against
// MAX_CHAMPS. For a @relation statement, it is the number of items in its list, under the
// relation's name.
void trop_de_colonnes(explication& e, const contexte& c, const descripteur* d,
                      const std::string& nom, const std::string& liste) {
    if (d && d->type_op == OP_JOINTURE) {
        const relation* g = trouver_relation(d->source);
        const relation* dr = trouver_relation(d->param1);
        std::vector<std::string> ag = g ? attributs_de(*g) : std::vector<std::string>{};
        std::vector<std::string> ad = dr ? attributs_de(*dr) : std::vector<std::string>{};
        souligner(e, c, "JOIN", true);
        e.texte = "La jointure " + precede_de(decrire_relation(d->source, ag)) + " et " +
                  precede_de(decrire_relation(d->param1, ad)) +
                  " passe par leur produit, qui compte les attributs des deux opérandes : " +
                  std::to_string(ag.size() + ad.size()) + ", pour " +
                  std::to_string(MAX_CHAMPS) + " au plus.";
        e.suggestion = "Projetez chaque opérande sur les attributs utiles (PROJECT) avant de "
                       "joindre.";
        return;
    }
    std::vector<std::string> items = couper_liste(liste);
    souligner(e, c, nom, false);
    e.texte = "La relation " + guillemets(nom) + " aurait " + std::to_string(items.size()) +
              " attributs ; une relation en a au plus " + std::to_string(MAX_CHAMPS) + ".";
}

// Checks in a fixed order and reports only the first limit exceeded: the relation's name, then the
// list's total length, then each item. An empty `nom`, as given for @data, skips the name check.
void trop_long(explication& e, const contexte& c, const std::string& nom, const std::string& liste) {
    if (nom.size() > MAX_NOM_RELATION) {
        souligner(e, c, nom, false);
        e.texte = "Le nom " + guillemets(nom) + " a " + std::to_string(nom.size()) +
                  " caractères ; un nom de relation en a au plus " +
                  std::to_string(MAX_NOM_RELATION) + ".";
        return;
    }
    if (liste.size() > MAX_LISTE) {
        e.texte = "La liste a " + std::to_string(liste.size()) +
                  " caractères ; une liste en a au plus " + std::to_string(MAX_LISTE) + ".";
        return;
    }
    for (const std::string& item : couper_liste(liste))
        if (item.size() > MAX_VALEUR) {
            souligner(e, c, item, true);
            e.texte = "La valeur ou le nom " + guillemets(item) + " a " +
                      std::to_string(item.size()) + " caractères ; une valeur ou un nom "
                      "d'attribut en a au plus " + std::to_string(MAX_VALEUR) + ".";
            return;
        }
}

// Reports the first item that repeats an earlier one. In "a,b,a" that is the item "a" at position
// 2.
void attribut_repete(explication& e, const contexte& c, const std::string& liste) {
    std::vector<std::string> items = couper_liste(liste);
    for (size_t i = 0; i < items.size(); i++)
        for (size_t k = 0; k < i; k++)
            if (items[k] == items[i]) {
                souligner(e, c, items[i], true);
                e.texte = "L'attribut " + guillemets(items[i]) +
                          " figure deux fois dans la liste " + liste +
                          " ; les attributs d'une relation ont des noms distincts.";
                return;
            }
}

// A statement @relation, @data or @print as written: its name and its list.
struct instruction_lue {
    std::string mot, nom, liste;
};

// Splits "@relation N : a,b" into the word before the first space ("@relation"), the trimmed text
// up to ':' ("N"), and the trimmed text after it ("a,b"). Without a space the name stays empty,
// and without ':' the name runs to the end and the list stays empty.
instruction_lue lire(const std::string& texte) {
    instruction_lue l;
    size_t espace = texte.find(' ');
    l.mot = texte.substr(0, espace);
    size_t deux_points = texte.find(':');
    auto rogner = [](std::string t) {
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    };
    if (espace != std::string::npos)
        l.nom = rogner(texte.substr(espace, deux_points == std::string::npos ? std::string::npos
                                                                             : deux_points - espace));
    if (deux_points != std::string::npos) l.liste = rogner(texte.substr(deux_points + 1));
    return l;
}

// An error raised by the operation `op` of the interrupted @let `ins`.
void expliquer_operation(explication& e, const contexte& c, const journal_execution& j,
                         const sources& s, const operation_notee& op, const instruction_notee* ins) {
    // Each error code is handled by the explainer for that kind of failure. Any other code leaves
    // the text empty for the fallback in expliquer_catalogue.
    const descripteur& d = op.desc;
    bool deux_operandes = d.type_op == OP_JOINTURE || d.type_op == OP_UNION ||
                          d.type_op == OP_DIFFERENCE;
    switch (e.code) {
    case 200: relation_existante(e, c, j, s, op.resultat, ins); return;
    case 203:
        // For JOIN, UNION and MINUS, the left operand is blamed if it is missing, and otherwise
        // the right one. Every other operation has only its source to blame.
        relation_absente(e, c, !trouver_relation(d.source) || !deux_operandes ? d.source : d.param1,
                         true);
        return;
    case 201: schemas_differents(e, c, d); return;
    case 202: trop_de_colonnes(e, c, &d, op.resultat, ""); return;
    case 204: {
        const relation* rel = trouver_relation(d.source);
        std::vector<std::string> attributs = rel ? attributs_de(*rel) : std::vector<std::string>{};
        auto absent = [&](const std::string& a) {
            return std::find(attributs.begin(), attributs.end(), a) == attributs.end();
        };
        std::vector<std::string> candidats;
        // PROJECT checks each listed attribute, and other operations check param1. An
        // attribute-to-attribute selection also checks its right side, param3, which is the one
        // candidate, at index 1, that may really be an unquoted value.
        if (d.type_op == OP_PROJECTION) candidats = couper_liste(d.param1);
        else candidats.push_back(d.param1);
        if (d.type_op == OP_SELECTION_ATTRIBUT) candidats.push_back(d.param3);
        for (size_t i = 0; i < candidats.size(); i++)
            if (absent(candidats[i])) {
                attribut_absent(e, c, d.source, candidats[i],
                                d.type_op == OP_SELECTION_ATTRIBUT && i == 1);
                return;
            }
        return;
    }
    case 206: {
        const relation* rel = trouver_relation(d.source);
        std::vector<std::string> attributs = rel ? attributs_de(*rel) : std::vector<std::string>{};
        souligner(e, c, d.param2, true);
        e.texte = capitale(decrire_relation(d.source, attributs)) + " a déjà un attribut " +
                  guillemets(d.param2) + " : " + guillemets(d.param1) +
                  " ne peut pas être renommé ainsi.";
        e.suggestion = "Choisissez un nom qui n'est pas déjà un attribut de la relation.";
        return;
    }
    // Only a rename has a list to measure: its new name, param2.
    case 209: trop_long(e, c, op.resultat, d.type_op == OP_RENOMMAGE ? d.param2 : ""); return;
    case 303:
        souligner(e, c, d.param1, true);
        e.texte = "La comparaison " + guillemets(d.param1 + " " + d.param2 + " " + d.param3) +
                  " n'est pas évaluée : seule l'égalité « = » l'est.";
        e.suggestion = "Écrivez la sélection avec « = ».";
        return;
    default: return;
    }
}

} // namespace

// Fills `e` with the text, suggestion and columns of a catalogue error. Operation errors are
// placed within the last @let of the journal, and statement errors on the line of their token. A
// code with no specific text gets a generic sentence.
void expliquer_catalogue(const journal_execution& j, const sources& s, const erreur_notee& err,
                         explication& e) {
    std::string_view texte = texte_fichier(s, err.fichier);
    e.ligne_fichier = ligne_dans_fichier(j, err.fichier, err.ligne);
    if (err.operation) {
        // The statement's keyword line, where the @let that failed begins.
        const instruction_notee* ins = nullptr;
        // The failing @let is taken to be the last @let recorded in the journal, so the search
        // runs backwards.
        for (auto it = j.instructions.rbegin(); it != j.instructions.rend() && !ins; ++it)
            if (it->mot == AT_LET) ins = &*it;
        contexte c{texte, e.ligne_fichier, e.ligne_fichier};
        if (ins) {
            c.de = e.ligne_fichier = ligne_dans_fichier(j, ins->fichier, ins->ligne);
            // The search range runs from the @let's keyword line to the line where the error was
            // reported, and never goes upward.
            c.a = std::max(c.de, ligne_dans_fichier(j, err.fichier, err.ligne));
            // `rang` counts the statement's operations of the same kind as the failing one. With
            // it, chercher_mot can step past earlier JOINs, so it underlines the right one in "A
            // JOIN B JOIN C".
            for (const operation_notee& faite : ins->operations)
                if (faite.desc.type_op == err.operation->desc.type_op) c.rang++;
        }
        expliquer_operation(e, c, j, s, *err.operation, ins);
    } else {
        // A statement reported on the line of its last token.
        int32_t ligne = texte.empty() ? e.ligne_fichier : placer(texte, err.octet, err.longueur).ligne;
        e.ligne_fichier = ligne;
        contexte c{texte, ligne, ligne};
        instruction_lue l = lire(err.texte);
        switch (e.code) {
        case 200: relation_existante(e, c, j, s, l.nom, nullptr); break;
        case 203:
            relation_absente(e, c, l.nom, false);
            // A missing relation may be the result of an earlier UNION or MINUS that created
            // nothing. In that case the explanation appends the reason.
            expliquer_non_creee(e, j, l.nom);
            break;
        case 201: schema_donnee(e, c, err, l.nom, l.liste); break;
        case 202: trop_de_colonnes(e, c, nullptr, l.nom, l.liste); break;
        case 205:
            e.texte = "La liste est vide : il faut au moins un attribut ou une valeur.";
            break;
        case 208: attribut_repete(e, c, l.liste); break;
        case 209: trop_long(e, c, l.mot == "@data" ? "" : l.nom, l.liste); break;
        default: break;
        }
    }
    // Any code that no explainer handled, or whose explainer found no culprit, still gets a
    // sentence.
    if (e.texte.empty()) {
        switch (e.code) {
        case 400: e.texte = "La mémoire a manqué pour continuer l'exécution."; break;
        case 301: e.texte = "Un fichier d'entrée n'a pas pu être ouvert."; break;
        case 302: e.texte = "Le fichier de sortie n'a pas pu être ouvert."; break;
        default: e.texte = "L'exécution s'est arrêtée sur cette erreur."; break;
        }
    }
}
