/*
 * Lets a run read its texts from memory and gather its output there, using POSIX memory streams.
 * flux_collecte collects writes through open_memstream; its bytes and size can only be read once
 * texte has closed the stream. executer_journal_textes opens read streams over the given texts,
 * sends the interpreter's messages to the caller's stream for the run, then resets them.
 */
#include "outils/module/flux_texte.h"

#include "driver/erreurs.h"
#include "driver/execution.h"

#include <cstdlib>

// open_memstream answers null on failure; flux then stays null and texte answers an empty string.
flux_collecte::flux_collecte() { flux = open_memstream(&octets, &taille); }

flux_collecte::~flux_collecte() {
    if (flux) std::fclose(flux);
    std::free(octets);
}

std::string flux_collecte::texte() {
    // The stream sets octets and taille only when flushed or closed. Clearing flux makes a second
    // call answer the same text.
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
    // A write error can surface only when the stream is closed, so both results count.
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

int executer_journal_textes(const char* donnees, size_t taille_donnees, bool avec_donnees,
                            const char* commandes, size_t taille_commandes, FILE* erreurs) {
    FILE* flux_donnees = avec_donnees ? ouvrir_lecture_texte(donnees, taille_donnees) : nullptr;
    FILE* flux_commandes = ouvrir_lecture_texte(commandes, taille_commandes);
    // Every stream opened here is closed again on failure, and nothing runs.
    if (!flux_commandes || (avec_donnees && !flux_donnees) || !erreurs) {
        if (flux_donnees) std::fclose(flux_donnees);
        if (flux_commandes) std::fclose(flux_commandes);
        return -1;
    }
    choisir_flux_messages(erreurs, nullptr);
    int statut = executer_journal(flux_donnees, flux_commandes);
    // Resets the message streams to null once the run has returned.
    choisir_flux_messages(nullptr, nullptr);
    return statut;
}
