// The journal of a run: what the companion programs (src/outils/) learn of
// each statement as it runs. algrel itself never turns it on; when it is off,
// every hook below costs one test of `journal.actif`.
//
// With the journal on, a run writes no output file (an @print is noted, not
// written) and keeps its store after an error, so that what was made before
// the error can still be read.
#pragma once

#include "language/descripteur.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct relation;

// A relation as it stood at a moment: its first `stockes` slots, and its counts.
// Slots never change once settled, so the live slots among those are its rows then.
struct etat_releve {
    relation* rel = nullptr;
    int64_t stockes = 0;
    int64_t nb_tuples = 0;
    int64_t nb_actifs = 0;
};

// The rows that a run of @data statements gave to one relation.
struct donnees_versees {
    relation* rel = nullptr;
    int64_t lignes = 0;       // rows given
    int64_t actifs_avant = 0; // live rows before the first of them
    int64_t stockes_avant = 0; // stored slots before the first of them
};

// One operation evaluated by an @let statement, nested ones first.
struct operation_notee {
    descripteur desc;
    std::string resultat;
    bool creee = false; // false when union or difference found the schemas incompatible
};

// One statement, or one run of consecutive @data statements.
struct instruction_notee {
    int mot = 0;          // AT_RELATION, AT_DATA, AT_LET or AT_PRINT
    int fichier = 0;      // 0 for the first input file, 1 for the second
    int32_t ligne = 0;    // the line of its keyword
    int32_t nb_instructions = 0; // statements folded into it (a run of @data)
    std::string texte;    // as written, from its keyword to its last token, on one line
    int32_t premiere_relation = 0; // dictionary entries it created: [premiere, fin)
    int32_t fin_relations = 0;
    std::vector<donnees_versees> donnees;
    std::vector<operation_notee> operations;
    // Every relation it created or filled, in creation order, at its end.
    std::vector<etat_releve> etats;
    std::optional<etat_releve> affichee; // the relation an @print listed
    bool interrompue = false; // an error ended the run during it
    // Internal: the index of its keyword among those the scanner has read.
    int64_t mot_lu = 0;
};

// What the parser would have accepted where it refused a token: the token
// codes, and what a name or a list stands for there.
enum role_attendu : int {
    ROLE_AUCUN,
    ROLE_RELATION,  // a relation's name
    ROLE_ATTRIBUT,  // an attribute's name
    ROLE_VALEUR,    // a constant
    ROLE_NOUVEAU,   // the new name of a renamed attribute
    ROLE_ATTRIBUTS, // a list of attributes
    ROLE_VALEURS,   // a list of values
};

// An error the run reported: its line, its code (0 for a syntax error or a
// scanner failure) and its message without the prefix and the line ends.
struct erreur_notee {
    int32_t ligne = 0;
    int code = 0;
    std::string message;
    int fichier = 0; // the input file being read
    // The last token read, in bytes from the start of that file (for a
    // syntax error, the token refused), and the end of the one before it.
    int64_t octet = 0;
    int64_t longueur = 0;
    int64_t fin_precedent = 0;
    // For a syntax error: the token refused and what was expected instead.
    int jeton = 0;
    std::vector<int> attendus = {};
    role_attendu role = ROLE_AUCUN;
    // The statement whose keyword was read last, as written.
    std::string texte = {};
    // The operation being evaluated when the error was raised, if any.
    std::optional<operation_notee> operation = {};
};

struct journal_execution {
    bool actif = false;
    // Set while the store is settled after an error: a further failure then
    // ends the settling quietly, the first error having been reported.
    bool silencieux = false;
    int fichier = 0;
    bool ouverte = false; // the last instruction is still running
    std::vector<instruction_notee> instructions;
    std::vector<erreur_notee> erreurs;
    // The value of num_ligne when each input file began: a line of the
    // second file is num_ligne - premiere_ligne[1] + 1 in that file.
    int32_t premiere_ligne[2] = {1, 1};
    // The operation executer_operation is evaluating, until it is noted.
    std::optional<operation_notee> en_cours;
    // What the parser expected where it refuses a token, for the next error.
    std::vector<int> attendus;
    role_attendu role = ROLE_AUCUN;
};

extern journal_execution journal;

// Forgets everything noted and turns the journal off.
void reinitialiser_journal();

// --- hooks, called only while journal.actif

// The parser takes the statement keyword `mot` as the start of a statement.
void noter_instruction(int mot);
// ajouter_tuple accepted a row for `rel`.
void noter_donnee(relation& rel);
// executer_operation evaluated `d` into `resultat`; `avant` is the number of
// relations held before.
void noter_operation(const std::string& resultat, const descripteur& d, int32_t avant);
// executer_operation starts evaluating `d` into `resultat`.
void noter_debut_operation(const std::string& resultat, const descripteur& d);
// afficher_relation lists `rel` (instead of writing it).
void noter_affichage(relation& rel);
// The error `code` is reported with `message` (the text after the prefix).
void noter_erreur(int code, const std::string& message);
// The parse of the current file ended: the open instruction is closed.
void noter_fin_fichier();

// The rows of `etat` as texts, live slots in slot order, and its attribute names.
std::vector<std::string> attributs_releve(const etat_releve& etat);
std::vector<std::vector<std::string>> lignes_releve(const etat_releve& etat);
