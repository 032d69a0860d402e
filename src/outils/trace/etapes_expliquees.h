// The steps of a trace with what the explanation engine says of them: the
// file and the line in it, and the warnings.
#pragma once

#include "outils/explications/explications.h"
#include "outils/trace/etapes.h"
#include "outils/trace/options.h"

#include <vector>

// The input files of `o` as the run read them (a file that can no longer be
// read has an empty text: its explanations then have no columns).
sources lire_sources(const options_trace& o);

// The steps of the journal, each with its place ("commandes.vorn, ligne 3"
// when there are two files, else "ligne 3") and, unless `o` turns them
// off, its warnings.
std::vector<etape> etapes_expliquees(const sources& s, const options_trace& o);
