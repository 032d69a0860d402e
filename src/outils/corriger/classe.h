// algrel-corriger --classe: a whole class graded against a subject folder.
#pragma once

#include "outils/corriger/options.h"

// Grades every answer of COPIES against the subject SUJET and writes the marks
// and the feedback in the output folder (or the platform's file). A bad
// subject or output folder is an erreur_entree, and then nothing is written.
// Answers the exit status.
int corriger_classe(const options_corriger& o);
