// What grading a class writes: the marks table, the JSON of everything, and
// each student's feedback in French.
#pragma once

#include "outils/corriger/classe_notation.h"

#include <string>
#include <vector>

// What the feedback may show.
struct options_retour {
    bool montrer_lignes = false; // the rows that differ, on shown data files
    bool contre_exemple = false; // a counter-example, on a shown data file
    long max_lignes = 10;
    long secondes = 2; // per counter-example search
};

// The explanation of an answer's error, as the feedback gives the first one.
std::string expliquer_erreur(const erreur_copie& e);

// "etudiant,Q1,...,total,sur" then one row per student.
std::string ecrire_notes_csv(const sujet_classe& sujet, const std::vector<note_copie>& copies);

// Every student's questions, statuses, points, remarks and errors, as JSON.
std::string ecrire_notes_json(const sujet_classe& sujet, const std::vector<note_copie>& copies);

// The feedback of one student, in French; nothing of a hidden data file shows.
std::string ecrire_retour(const sujet_classe& sujet, const note_copie& copie,
                          const options_retour& o);

// The line about question `q` on one shown data file, or on the hidden ones,
// and the parts that follow it; shared by the feedback and the platforms.
std::string ecrire_question(const sujet_classe& sujet, const note_copie& copie, size_t q,
                            const options_retour& o);

// "juste", "fausse" or "absente".
const char* nom_statut(statut_question s);
