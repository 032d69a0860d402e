// The grading of one student's answer against a subject: each question's
// status, points and remarks, on every data file.
#pragma once

#include "outils/corriger/classe_execution.h"
#include "outils/corriger/comparaison.h"

#include <cstdint>
#include <string>
#include <vector>

enum statut_question { JUSTE, FAUSSE, ABSENTE_Q };

// A question on one data file.
struct question_sur_donnees {
    size_t donnees = 0; // index in sujet_classe::donnees
    comparaison_relation comparaison;
    double part_lignes = 0; // rows in common over rows in either
};

struct note_question {
    statut_question statut = ABSENTE_Q;
    int64_t centiemes = 0;   // points earned, in hundredths
    std::string nom_obtenu;  // the name the answer printed it under
    std::vector<std::string> remarques;
    std::vector<question_sur_donnees> details;
};

struct note_copie {
    std::string id;
    std::string texte; // the answer's text
    std::string texte_relance; // as run last on the first data file, failing statements cut
    std::string probleme; // set when the answer could not be read: every question is absent
    std::vector<note_question> questions;
    std::vector<erreur_copie> erreurs;
    bool abandon = false; // too many failing statements on some data file
    int64_t total = 0; // hundredths
};

// Points in hundredths, rounded to the nearest.
int64_t en_centiemes(double points);

// "2", "1.5", "0.33": hundredths written with at most two decimals.
std::string ecrire_points(int64_t centiemes);

// The maximum of the subject, in hundredths.
int64_t total_sujet(const sujet_classe& sujet);

// Grades the answer `texte` of student `id`.
note_copie noter_copie(const sujet_classe& sujet, const std::string& id, const std::string& texte);
