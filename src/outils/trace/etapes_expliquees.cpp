/*
 * Attaches to each step its file name, its line in that file and the warnings the explanation
 * engine reports for its first journal entry. lire_sources reads the data file, when there is one,
 * before the commands file. The place carries the file name only when two files were read.
 */
#include "outils/trace/etapes_expliquees.h"

#include <fstream>
#include <sstream>

namespace {

source_fichier lire_source(const std::string& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream texte;
    // A file that cannot be opened leaves the stream empty, so its text is empty.
    texte << flux.rdbuf();
    return source_fichier{chemin, texte.str()};
}

} // namespace

sources lire_sources(const options_trace& o) {
    sources s;
    if (!o.donnees.empty()) s.fichiers.push_back(lire_source(o.donnees));
    s.fichiers.push_back(lire_source(o.commandes));
    return s;
}

std::vector<etape> etapes_expliquees(const sources& s, const options_trace& o) {
    std::vector<etape> etapes = regrouper_etapes(journal.instructions);
    std::vector<avertissement> avertissements;
    if (o.avertissements) avertissements = avertir(journal, s);
    for (etape& e : etapes) {
        e.nom_fichier = nom_fichier(s, e.fichier);
        e.ligne_fichier = ligne_dans_fichier(journal, e.fichier, e.ligne);
        e.lieu = s.fichiers.size() > 1 ? e.nom_fichier + ", ligne " + std::to_string(e.ligne_fichier)
                                       : "ligne " + std::to_string(e.ligne_fichier);
        // Warnings are matched on the step's first entry only.
        for (const avertissement& a : avertissements)
            if (a.instruction == e.instruction) e.avertissements.emplace_back(a.code, a.message);
    }
    return etapes;
}
