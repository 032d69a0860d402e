// A subject for grading a class: the reference, the data files shown and
// hidden, and the bareme (questions, points, operator rules, partial credit).
#pragma once

#include "outils/corriger/resultat.h"

#include <string>
#include <vector>

// The operators a bareme can require or forbid, as the language spells them.
extern const char* const OPERATEURS_BAREME[6];

struct question_bareme {
    std::string relation; // the name the reference prints
    std::string titre;    // may be empty
    double points = 0;
    std::vector<std::string> exiges, interdits; // among OPERATEURS_BAREME
    double part_attributs = 0; // shares of the points given to a wrong answer
    double part_lignes = 0;
    int ligne = 0; // of its table in bareme.toml
};

// One data file and what the reference prints on it.
struct fichier_donnees {
    std::string nom; // its name in donnees/ or donnees-cachees/
    std::string texte;
    bool cache = false;
    resultat_programme reference;
};

struct sujet_classe {
    std::string reference; // the text of reference.vorn
    // The shown files then the hidden ones, each by name; empty when the
    // subject has none (the programs then run alone).
    std::vector<fichier_donnees> donnees;
    std::vector<question_bareme> questions;
    bool casse_stricte = false;
};

// Reads the bareme text `texte` of `chemin`; a bad bareme is an erreur_entree
// that names the file and the line.
void lire_bareme(const std::string& chemin, const std::string& texte, sujet_classe& sujet);

// Reads and checks the subject folder `dossier`, running the reference on
// every data file. Anything wrong is an erreur_entree in French.
sujet_classe lire_sujet(const std::string& dossier);

// The `.vorn` files directly in `dossier`, sorted by name; none when the
// folder does not exist.
std::vector<std::string> lister_vorn(const std::string& dossier);
