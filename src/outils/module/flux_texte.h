// Streams in memory for a run of the web module, which has no files of the
// user's and whose standard streams go to the page's console.
#pragma once

#include <cstdio>
#include <string>

// A stream that gathers what is written to it into memory.
struct flux_collecte {
    FILE* flux = nullptr;
    char* octets = nullptr;
    size_t taille = 0;

    flux_collecte();
    ~flux_collecte();
    flux_collecte(const flux_collecte&) = delete;
    flux_collecte& operator=(const flux_collecte&) = delete;

    // Closes the stream and answers what it received (empty after a failure).
    std::string texte();
};

// Writes `texte` to the file `chemin` of the module's own file system;
// answers false when it could not.
bool ecrire_fichier_module(const char* chemin, const std::string& texte);

// The whole of the file `chemin` of the module's file system into `texte`;
// answers false when it does not exist.
bool lire_fichier_module(const char* chemin, std::string& texte);

// A read stream over the `taille` bytes at `octets`, which must stay as they
// are until it is closed (an empty text reads as an empty file); null when
// memory is short.
FILE* ouvrir_lecture_texte(const char* octets, size_t taille);

// Runs `commandes` (after `donnees` when `avec_donnees`) with the journal on,
// the interpreter's messages going to `erreurs` (driver/execution.h,
// executer_journal): answers the run's status, or -1 when memory was too
// short to open the texts (nothing ran).
int executer_journal_textes(const char* donnees, size_t taille_donnees, bool avec_donnees,
                            const char* commandes, size_t taille_commandes, FILE* erreurs);
