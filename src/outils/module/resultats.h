// The texts a call of the web module hands back to JavaScript: up to four
// byte strings and a status, kept until the next call.
#pragma once

#include <string>

inline constexpr int NB_TEXTES_RESULTAT = 4;

struct resultat_appel {
    std::string textes[NB_TEXTES_RESULTAT];
    bool presents[NB_TEXTES_RESULTAT] = {};
    int statut = 0;
};

// The result of the last call; each call starts by clearing it.
resultat_appel& resultat_courant();

// Clears the result of the last call (its memory given back).
void effacer_resultat();

// Sets text `i` of the result.
void fixer_texte(int i, std::string texte);
