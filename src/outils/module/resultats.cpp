#include "outils/module/resultats.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace {

resultat_appel dernier;

} // namespace

resultat_appel& resultat_courant() { return dernier; }

void effacer_resultat() { dernier = resultat_appel{}; }

void fixer_texte(int i, std::string texte) {
    dernier.textes[i] = std::move(texte);
    dernier.presents[i] = true;
}

// What JavaScript reads after a call: text `i` (its bytes and their number,
// a null address when the call gave none) and the status.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* algrel_texte(int i) {
    if (i < 0 || i >= NB_TEXTES_RESULTAT || !dernier.presents[i]) return nullptr;
    return dernier.textes[i].data();
}

EMSCRIPTEN_KEEPALIVE size_t algrel_taille(int i) {
    if (i < 0 || i >= NB_TEXTES_RESULTAT) return 0;
    return dernier.textes[i].size();
}

EMSCRIPTEN_KEEPALIVE int algrel_statut() { return dernier.statut; }

} // extern "C"
