#include "outils/corriger/classe_plateformes.h"

std::string ecrire_plateforme(const std::string&, const sujet_classe&, const note_copie&,
                              const options_retour&) {
    return "{}\n";
}

const char* fichier_plateforme(const std::string&) { return "results.json"; }
