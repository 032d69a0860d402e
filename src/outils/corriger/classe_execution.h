// An answer run on one data file as a class is graded: a failing statement is
// cut out and the answer run again, so that later questions are still graded.
#pragma once

#include "outils/corriger/classe_sujet.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// An error of the answer, its line counted in the answer's own text.
struct erreur_copie {
    erreur_notee erreur;
    std::string instruction; // the statement cut out for the next run, on one line
    // The relation, made by a statement cut out before, that this statement
    // uses: its error is only a consequence of the earlier one.
    std::string cause;
    // What the error means for a learner, when the explanations can tell.
    std::optional<explication> explication_erreur = {};
};

struct execution_copie {
    resultat_programme resultat; // the last run
    std::vector<erreur_copie> erreurs;
    // For each relation the last run printed: the operators that built it,
    // through its temporaries and the relations it reads.
    std::map<std::string, std::set<std::string>> operateurs;
    std::string texte; // the answer as last run, the statements cut out blanked
    bool abandon = false; // too many failing statements: the last error stands
};

// Where the statements of `texte` begin: at each statement keyword.
std::vector<size_t> debuts_instructions(const std::string& texte);

// Runs `reponse` after `d` (alone when `d` has no name), again without each
// failing statement, at most once per statement of the answer.
execution_copie executer_copie(const fichier_donnees& d, const std::string& reponse);
