/*
 * Builds the text and JSON reports of algrel-corriger from a bilan_correction. The text report has
 * one block per relation from ecrire_relation, then the answer's error and its explanation, then
 * the counter-example part if there is one, and last the verdict line. max_lignes caps how many
 * rows each list shows, while the headings still count every row. The JSON report is a single line
 * holding the verdict, the relations and erreur_reponse, and ecrire_json_erreur gives the same
 * shape when grading itself failed.
 */
#include "outils/corriger/rapport.h"

#include "outils/commun/json.h"

namespace {

// At most `max_lignes` of `lignes` under a heading that counts them all.
std::string ecrire_lignes(const std::vector<std::vector<std::string>>& lignes,
                          const std::string& titre, long max_lignes) {
    // An empty list writes nothing, not even its heading.
    if (lignes.empty()) return "";
    std::string texte = "  " + titre + " :\n";
    // For example, with max_lignes 10 and 25 rows, 10 rows are shown, then "... et 15 de plus".
    size_t montrees = std::min(lignes.size(), static_cast<size_t>(max_lignes));
    for (size_t i = 0; i < montrees; i++) texte += "    " + joindre(lignes[i]) + "\n";
    if (montrees < lignes.size())
        texte += "    ... et " + std::to_string(lignes.size() - montrees) + " de plus\n";
    return texte;
}

// The report's lines for one relation: its status, then what differs.
std::string ecrire_relation(const comparaison_relation& c, long max_lignes) {
    std::string texte = "Relation " + c.nom + " : ";
    // The rows of an absent relation are not listed, even though manquantes holds all of the
    // reference's rows.
    if (c.statut == ABSENTE) return texte + "absente (la réponse ne l'affiche pas)\n";
    if (c.statut == IDENTIQUE) {
        texte += "identique";
        // An identical relation can still have its attributes in another order, because the rows
        // were compared after reordering the answer's columns.
        if (ordre_different(c))
            texte += " (attributs dans un autre ordre : " + joindre(c.attributs_obtenus) +
                     " au lieu de " + joindre(c.attributs_attendus) + ")";
        return texte + "\n";
    }
    texte += "différente\n";
    if (!c.attributs_manquants.empty())
        texte += "  attributs manquants : " + joindre(c.attributs_manquants) + "\n";
    if (!c.attributs_en_trop.empty())
        texte += "  attributs en trop : " + joindre(c.attributs_en_trop) + "\n";
    // When the attribute names differ, the rows were never compared and both row lists are empty.
    // Both attribute lists are shown instead, and the block ends here.
    if (!c.attributs_manquants.empty() || !c.attributs_en_trop.empty())
        return texte + "  attributs attendus : " + joindre(c.attributs_attendus) +
               "\n  attributs obtenus : " + joindre(c.attributs_obtenus) +
               "\n  (lignes non comparées : les attributs diffèrent)\n";
    if (ordre_different(c))
        texte += "  attributs dans un autre ordre : " + joindre(c.attributs_obtenus) +
                 " au lieu de " + joindre(c.attributs_attendus) + "\n";
    texte += ecrire_lignes(c.manquantes,
                           compter(c.manquantes.size(), "ligne manquante", "lignes manquantes"),
                           max_lignes);
    texte += ecrire_lignes(c.en_trop, compter(c.en_trop.size(), "ligne en trop", "lignes en trop"),
                           max_lignes);
    return texte;
}

// What one program printed on the counter-example, for the relations that
// differ there.
std::string ecrire_resultats(const resultat_programme& r, const bilan_correction& bilan,
                             long max_lignes) {
    std::string texte;
    for (const comparaison_relation& c : bilan.relations) {
        // Only relations that differ in the counter-example's own bilan are shown, and the same
        // bilan is used for both programs.
        if (c.statut == IDENTIQUE) continue;
        const releve_affiche* releve = trouver_releve(r, c.nom);
        texte +=
            releve ? ecrire_listing(*releve, "  ", max_lignes) : "  " + c.nom + " : non affichée\n";
    }
    // The program's error, if any, follows its listings.
    if (r.erreur) texte += "  " + texte_erreur(*r.erreur) + "\n";
    return texte;
}

// The file found, one line of the report a line: all of it when the search
// has ended (a minimal file is small), else its first `max_lignes` lines.
std::string ecrire_fichier_trouve(const contre_exemple& ce, const std::string& chemin,
                                  long max_lignes) {
    std::string texte;
    long nb_lignes = 0;
    size_t debut = 0;
    // Every line is counted even when it is not shown, so the tail count stays right. For example,
    // with an interrupted search, max_lignes 10 and 14 lines, 10 lines are shown, then "... et 4
    // lignes de plus dans" and the path.
    while (debut < ce.texte.size()) {
        size_t fin = ce.texte.find('\n', debut);
        // A search that ran to its end shows every line.
        if (!ce.interrompu || nb_lignes < max_lignes)
            texte += "  " + ce.texte.substr(debut, fin - debut) + "\n";
        nb_lignes++;
        debut = fin + 1;
    }
    if (ce.interrompu && nb_lignes > max_lignes)
        texte += "  ... et " + std::to_string(nb_lignes - max_lignes) + " lignes de plus dans " +
                 chemin + "\n";
    return texte;
}

// The counter-example part of the report: the file and both results on it.
std::string ecrire_contre_exemple(const contre_exemple& ce, const std::string& chemin,
                                  long secondes, long max_lignes) {
    // The message states the condition of the search: the data was rewritten one statement per
    // line and the programs agreed on it.
    if (!ce.trouve)
        return "Pas de contre-exemple : sur les données réécrites une instruction par ligne, "
               "les deux programmes s'accordent.\n";
    // Gives the @data lines kept out of nb_donnees_depart and the number of runs tried. compter
    // makes 0 and 1 singular, so 0 kept lines reads "0 ligne @data gardée".
    std::string texte =
        "Contre-exemple écrit dans " + chemin + " : " +
        compter(static_cast<size_t>(ce.nb_donnees), "ligne @data gardée", "lignes @data gardées") +
        " sur " + std::to_string(ce.nb_donnees_depart) + " (" +
        compter(static_cast<size_t>(ce.nb_essais), "essai", "essais") + ")\n";
    if (ce.interrompu)
        texte += "  recherche arrêtée au bout de " + std::to_string(secondes) +
                 " s (--temps) : le contre-exemple n'est peut-être pas minimal\n";
    texte += ecrire_fichier_trouve(ce, chemin, max_lignes);
    texte += "Sur ce contre-exemple, la référence affiche :\n" +
             ecrire_resultats(ce.reference, ce.bilan, max_lignes);
    texte += "et la réponse :\n" + ecrire_resultats(ce.reponse, ce.bilan, max_lignes);
    return texte;
}

// The JSON spelling of a status (no accent, as a script reads it).
const char* statut_json(statut_relation s) {
    // DIFFERENTE is spelled "different", the same word the JSON verdict uses.
    return s == IDENTIQUE ? "identique" : s == DIFFERENTE ? "different" : "absente";
}

// One element of the "relations" array.
std::string relation_json(const comparaison_relation& c) {
    // The JSON lists every row, with no max_lignes cap, and also gives the counts beside the
    // lists.
    return std::string("{\"nom\": ") + texte_json(c.nom) + ", \"statut\": \"" +
           statut_json(c.statut) +
           "\", \"attributs_attendus\": " + liste_json(c.attributs_attendus) +
           ", \"attributs_obtenus\": " + liste_json(c.attributs_obtenus) +
           ", \"manquantes\": " + lignes_json(c.manquantes) +
           ", \"en_trop\": " + lignes_json(c.en_trop) +
           ", \"nb_manquantes\": " + std::to_string(c.manquantes.size()) +
           ", \"nb_en_trop\": " + std::to_string(c.en_trop.size()) + "}";
}

} // namespace

std::string ecrire_listing(const releve_affiche& r, const std::string& retrait, long max_lignes) {
    // Writes the listing in the language's own syntax: a @relation name:attributes line, then one
    // @data name:row line per row shown.
    std::string texte = retrait + "@relation " + r.nom + ":" + joindre(r.attributs) + "\n";
    size_t montrees = std::min(r.lignes.size(), static_cast<size_t>(max_lignes));
    for (size_t i = 0; i < montrees; i++)
        texte += retrait + "@data " + r.nom + ":" + joindre(r.lignes[i]) + "\n";
    if (montrees < r.lignes.size())
        texte += retrait + "... et " + std::to_string(r.lignes.size() - montrees) + " de plus\n";
    return texte;
}

std::string ecrire_rapport_texte(const bilan_correction& bilan, long max_lignes,
                                 const contre_exemple* ce, const std::string& chemin_ce,
                                 long secondes) {
    std::string texte;
    // This line only adds to the report, so the verdict line still follows it.
    if (bilan.relations.empty()) texte += "La référence n'affiche aucune relation.\n";
    for (const comparaison_relation& c : bilan.relations) texte += ecrire_relation(c, max_lignes);
    if (bilan.erreur_reponse)
        texte +=
            "La réponse s'arrête sur une erreur : " + texte_erreur(*bilan.erreur_reponse) + "\n";
    if (bilan.explication_reponse) texte += rendre_explication(*bilan.explication_reponse, "  ");
    if (ce) texte += ecrire_contre_exemple(*ce, chemin_ce, secondes, max_lignes);
    // The verdict is always the last line of the text report.
    return texte + "Verdict : " + (bilan.identique ? "identique" : "différente") + "\n";
}

std::string ecrire_rapport_json(const bilan_correction& bilan) {
    std::string texte = std::string("{\"verdict\": \"") +
                        (bilan.identique ? "identique" : "different") + "\", \"relations\": [";
    for (size_t i = 0; i < bilan.relations.size(); i++)
        texte += (i ? ", " : "") + relation_json(bilan.relations[i]);
    texte += "], \"erreur_reponse\": ";
    // When the answer had no error, erreur_reponse is null and the object closes here.
    if (!bilan.erreur_reponse) return texte + "null}\n";
    const erreur_notee& e = *bilan.erreur_reponse;
    texte += "{\"ligne\": " + std::to_string(e.ligne) + ", \"code\": " + std::to_string(e.code) +
             ", \"message\": " + texte_json(e.message);
    // The explanation's fields go inside the error object, and only when an explanation exists.
    if (const auto& x = bilan.explication_reponse) {
        // A column of 0 or less is written as null.
        auto colonne = [](int32_t c) { return c > 0 ? std::to_string(c) : std::string("null"); };
        texte += ", \"fichier\": " + texte_json(x->fichier) +
                 ", \"ligne_fichier\": " + std::to_string(x->ligne_fichier) +
                 ", \"colonne_debut\": " + colonne(x->colonne_debut) +
                 ", \"colonne_fin\": " + colonne(x->colonne_fin) +
                 ", \"explication\": " + texte_json(x->texte) + ", \"suggestion\": " +
                 (x->suggestion.empty() ? "null" : texte_json(x->suggestion));
    }
    // The first brace closes the error object and the second closes the report.
    return texte + "}}\n";
}

std::string ecrire_json_erreur() {
    // Uses the same keys as a report, so a script reading "verdict" finds "erreur" when grading
    // itself failed.
    return "{\"verdict\": \"erreur\", \"relations\": [], \"erreur_reponse\": null}\n";
}

std::string joindre(const std::vector<std::string>& valeurs) {
    std::string texte;
    // The values are separated by a comma with no space, as in the @relation and @data lines.
    for (size_t i = 0; i < valeurs.size(); i++) texte += (i ? "," : "") + valeurs[i];
    return texte;
}

std::string compter(size_t n, const char* singulier, const char* pluriel) {
    // Only n greater than 1 takes the plural, so both 0 and 1 use the singular.
    return std::to_string(n) + " " + (n > 1 ? pluriel : singulier);
}
