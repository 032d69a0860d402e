/*
 * Renders the trace's steps, the errors' explanations and the relation summary as text, csv or
 * markdown. Each is built into a string that vider writes out and empties. ecrire_etapes writes
 * that string once it passes 1 << 16 = 65536 bytes, so many steps are output in pieces rather than
 * held whole.
 */
#include "outils/trace/rendu.h"

#include "outils/trace/releves.h"
#include "outils/trace/tableaux.h"
#include "store/relation.h"

#include <string>

namespace {

// A blank line between blocks, except in markdown and csv, whose blocks end
// with one already.
void separer(std::string& sortie, format_sortie format) {
    if (format == format_sortie::texte) sortie += "\n";
}

// The heading of `e`, its remarks, its tables, and what an @print listed.
void rendre_etape(std::string& sortie, const etape& e, const options_trace& o) {
    // A step with no place falls back to its journal line.
    rendre_titre_etape(sortie, e.lieu.empty() ? "ligne " + std::to_string(e.ligne) : e.lieu,
                       e.texte, o.format);
    if (!e.donnees.empty()) rendre_remarque(sortie, e.donnees, o.format);
    if (e.interrompue) rendre_remarque(sortie, "interrompue par une erreur", o.format);
    for (const etat_releve& etat : e.relations)
        rendre_tableau(sortie, tableau_releve(etat, est_produit(e, etat.rel->nom), o.max_lignes),
                       o.format, o.unicode);
    // The relation an @print listed is never treated as a product, so all its rows can show.
    if (e.affichee) {
        rendre_remarque(sortie, "affiche " + e.affichee->rel->nom, o.format);
        rendre_tableau(sortie, tableau_releve(*e.affichee, false, o.max_lignes), o.format,
                       o.unicode);
    }
    for (const auto& [code, message] : e.avertissements)
        rendre_remarque(sortie, "avertissement : " + message, o.format);
    // Only the texte format adds a blank line here.
    separer(sortie, o.format);
}

} // namespace

void ecrire_etapes(FILE* flux, const std::vector<etape>& etapes, const options_trace& o) {
    std::string sortie;
    for (const etape& e : etapes) {
        rendre_etape(sortie, e, o);
        // Checked after each whole step, so one step's output is never split.
        if (sortie.size() > (1 << 16)) vider(sortie, flux);
    }
    vider(sortie, flux);
}

void ecrire_explications(FILE* flux, const std::vector<explication>& explications,
                         format_sortie format) {
    std::string sortie;
    for (const explication& e : explications) {
        std::string texte = rendre_explication(e, "");
        size_t debut = 0;
        // Each explanation starts with its own heading remark.
        rendre_remarque(sortie, "Explication :", format);
        // Only text up to the last newline becomes remarks, one per line.
        for (size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
            rendre_remarque(sortie, texte.substr(debut, fin - debut), format);
    }
    vider(sortie, flux);
}

void ecrire_dictionnaire(FILE* flux, const options_trace& o) {
    std::string sortie;
    // Written in the same format and frame as the steps.
    rendre_tableau(sortie, tableau_dictionnaire(compter_relations()), o.format, o.unicode);
    vider(sortie, flux);
}
