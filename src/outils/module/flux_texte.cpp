#include "outils/module/flux_texte.h"

#include <cstdlib>

flux_collecte::flux_collecte() { flux = open_memstream(&octets, &taille); }

flux_collecte::~flux_collecte() {
    if (flux) std::fclose(flux);
    std::free(octets);
}

std::string flux_collecte::texte() {
    if (flux) {
        std::fclose(flux);
        flux = nullptr;
    }
    return octets ? std::string(octets, taille) : std::string();
}

bool ecrire_fichier_module(const char* chemin, const std::string& texte) {
    FILE* flux = std::fopen(chemin, "wb");
    if (!flux) return false;
    bool ecrit = std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size();
    return std::fclose(flux) == 0 && ecrit;
}

bool lire_fichier_module(const char* chemin, std::string& texte) {
    FILE* flux = std::fopen(chemin, "rb");
    if (!flux) return false;
    texte.clear();
    char bloc[65536];
    size_t lus;
    while ((lus = std::fread(bloc, 1, sizeof bloc, flux)) > 0) texte.append(bloc, lus);
    std::fclose(flux);
    return true;
}

FILE* ouvrir_lecture_texte(const char* octets, size_t taille) {
    // fmemopen refuses an empty buffer.
    if (taille == 0) return std::fopen("/dev/null", "r");
    return fmemopen(const_cast<char*>(octets), taille, "r");
}
