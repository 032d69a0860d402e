// What the explanations' files share: the store read after a run, and the
// names a learner may have meant.
#pragma once

#include "outils/explications/explications.h"
#include "outils/explications/texte_source.h"

#include <string>
#include <vector>

struct relation;
struct descripteur;

// The relation named `nom` in the store the run left, or null.
const relation* trouver_relation(const std::string& nom);
// Its attribute names.
std::vector<std::string> attributs_de(const relation& rel);
// "la relation R (a, b, c)"; a relation made inside an expression is named
// as such; `capitale` for the start of a sentence.
std::string decrire_relation(const std::string& nom, const std::vector<std::string>& attributs);
std::string capitale(std::string texte);
// The names of the relations a statement can name, in creation order.
std::vector<std::string> relations_nommables();

// "UNION de R (a, b) et de S (b, a) : seul l'ordre des attributs diffère" for
// a union or difference whose operands' attributes differ, or empty.
std::string comparer_operandes(const descripteur& d);

// Among `candidats`, the one `nom` was likely meant as: equal but for case,
// else one or two letters away (one for names of three letters or fewer);
// empty when none is.
std::string nom_proche(const std::string& nom, const std::vector<std::string>& candidats);

// "« x »", the French quotes around a text.
std::string guillemets(const std::string& texte);
// "de la relation R", "du résultat intermédiaire #B": `groupe` after "de".
std::string precede_de(const std::string& groupe);
// `texte` in lower case (ASCII letters only).
std::string minuscules(std::string texte);
// "0xE9": a byte in hexadecimal.
std::string octet_hexa(unsigned char octet);

// The text of input file `fichier`, empty when it is not known.
std::string_view texte_fichier(const sources& s, int fichier);

// Fills the explanation of a catalogue error / of a syntax error.
void expliquer_catalogue(const journal_execution& j, const sources& s, const erreur_notee& err,
                         explication& e);
void expliquer_syntaxe(const journal_execution& j, const sources& s, const erreur_notee& err,
                       explication& e);
