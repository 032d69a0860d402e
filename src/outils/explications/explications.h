// Explanations a learner can act on: for each error of a run noted in the
// journal, the file and the line in that file, the columns of the culprit,
// and a French sentence that names it, with a suggestion when one fits; and
// warnings on the classic mistakes of runs that succeed.
//
// Plain functions over the journal of a finished run (its store still held)
// and the texts of its input files: no process, no file read here, so that a
// page in a browser or a console can call them as well as the companions.
//
// Columns count the characters of the line as an editor shows them: one per
// UTF-8 character (a byte that is not valid UTF-8 counts as one), a tab
// counting as one; the first character is column 1.
#pragma once

#include "driver/journal.h"

#include <cstdint>
#include <string>
#include <vector>

// One input file of the run, in the order read: its name as given, its text.
struct source_fichier {
    std::string nom;
    std::string texte;
};

// The input files of a run: the data file first when there is one.
struct sources {
    std::vector<source_fichier> fichiers;
};

struct explication {
    int code = 0;         // the catalogue code, 0 for a syntax error
    std::string message;  // algrel's message, unchanged
    int32_t ligne = 0;    // algrel's own line
    std::string fichier;  // the file's name as given
    int32_t ligne_fichier = 0; // the line in that file
    // The culprit's first and last columns in that line, 0 when none.
    int32_t colonne_debut = 0;
    int32_t colonne_fin = 0;
    std::string texte;      // what went wrong, named, and what was expected
    std::string suggestion; // empty when none fits
};

struct avertissement {
    size_t instruction = 0; // its statement, an index into journal.instructions
    std::string code;       // a short stable name: "produit_cartesien", ...
    std::string fichier;
    int32_t ligne_fichier = 0;
    std::string message;
};

// One explanation per error the run reported, in order.
std::vector<explication> expliquer_erreurs(const journal_execution& j, const sources& s);

// The warnings of the run's @let statements that ran to their end, in order.
std::vector<avertissement> avertir(const journal_execution& j, const sources& s);

// The name of input file `fichier` of the run and the line in it of algrel's
// line `ligne` (which counts on from the first file into the second).
std::string nom_fichier(const sources& s, int fichier);
int32_t ligne_dans_fichier(const journal_execution& j, int fichier, int32_t ligne);

// The explanation as text for a person: a heading with the file, the line
// and the columns, then its sentences, each line after `retrait`.
std::string rendre_explication(const explication& e, const std::string& retrait);
