// The files that grading platforms' autograders read, for one submission.
#pragma once

#include "outils/corriger/classe_ecriture.h"

#include <string>

// The document `plateforme` reads (gradescope, prairielearn or coderunner),
// for the one answer `copie`: a score and one test per question, each with
// the feedback of that question.
std::string ecrire_plateforme(const std::string& plateforme, const sujet_classe& sujet,
                              const note_copie& copie, const options_retour& o);

// The name of the file the platform's setup reads in the output folder.
const char* fichier_plateforme(const std::string& plateforme);
