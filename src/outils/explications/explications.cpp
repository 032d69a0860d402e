/*
 * Turns each error noted in the journal into an explication, in order. Syntax errors (code 0) are
 * filled by expliquer_syntaxe and the others by expliquer_catalogue. Also maps algrel's line
 * count, which runs on from the data file into the commands, to the line inside each file, and
 * renders an explanation as text.
 */
#include "outils/explications/explications.h"

#include "outils/explications/interne.h"

std::string nom_fichier(const sources& s, int fichier) {
    // An unknown file index is shown as "?".
    if (fichier < 0 || static_cast<size_t>(fichier) >= s.fichiers.size()) return "?";
    return s.fichiers[static_cast<size_t>(fichier)].nom;
}

int32_t ligne_dans_fichier(const journal_execution& j, int fichier, int32_t ligne) {
    if (fichier < 0 || fichier > 1) return ligne;
    return ligne - j.premiere_ligne[fichier] + 1;
}

std::vector<explication> expliquer_erreurs(const journal_execution& j, const sources& s) {
    std::vector<explication> explications;
    for (const erreur_notee& err : j.erreurs) {
        // Filled in place so the output keeps the journal's order; the line in the file and the
        // columns are left to the helpers.
        explication& e = explications.emplace_back();
        e.code = err.code;
        e.message = err.message;
        e.ligne = err.ligne;
        e.fichier = nom_fichier(s, err.fichier);
        if (err.code == 0) expliquer_syntaxe(j, s, err, e);
        else expliquer_catalogue(j, s, err, e);
    }
    return explications;
}

std::string rendre_explication(const explication& e, const std::string& retrait) {
    std::string texte = retrait + e.fichier + ", ligne " + std::to_string(e.ligne_fichier);
    // Columns appear only when set: 4 to 7 gives ", colonnes 4 à 7", and a span with fin not after
    // debut gives one column.
    if (e.colonne_debut > 0) {
        texte += e.colonne_fin > e.colonne_debut
                     ? ", colonnes " + std::to_string(e.colonne_debut) + " à " +
                           std::to_string(e.colonne_fin)
                     : ", colonne " + std::to_string(e.colonne_debut);
    }
    texte += " (ligne " + std::to_string(e.ligne) + " pour algrel) : " +
             (e.code == 0 ? "erreur de syntaxe (" + e.message + ")" : e.message) + "\n";
    texte += retrait + "  " + e.texte + "\n";
    if (!e.suggestion.empty()) texte += retrait + "  Suggestion : " + e.suggestion + "\n";
    return texte;
}
