/*
 * Turns numbered codes and parser or scanner failures into messages on the chosen error stream,
 * notes them in the journal when it is on, and ends the run by throwing fin_execution for the
 * entry point to catch. The chosen streams are two file-scope pointers; a null one falls back to
 * stderr or stdout. erreur releases the store except for codes 300 to 302, yyerror only reports
 * and sets a flag, and echec_analyseur closes the streams before ending with status 2.
 */
#include "driver/erreurs.h"

#include "driver/journal.h"

#include "language/analyseur_lexical.h"
#include "store/flux.h"
#include "store/relation.h"

#include <cstdio>
#include <string>

bool erreur_syntaxe_signalee = false;

namespace {

FILE* erreurs_choisies = nullptr;
FILE* sortie_choisie = nullptr;

// The message of each code, after the "ERREUR ligne %d : " prefix.
const char* message_du_code(int code) {
    switch (code) {
    case 200: return "[%d] la relation existe deja\n";
    case 201: return "[%d] schema non correspondant\n";
    case 202: return "[%d] nbre colonnes depasse valeur par defaut\n";
    case 203: return "[%d] la relation n'existe pas\n";
    case 204: return "[%d] champ inexistant\n";
    case 205: return "[%d] nombre de champs ou de valeurs nul\n";
    case 206: return "[%d] un attribut de meme nom existe deja\n";
    case 207: return "[%d] le tuple recherche n'existe pas\n";
    case 208: return "[%d] deux attributs de la relation portent le meme nom\n";
    case 209: return "[%d] depassgement de capacite : nom ou liste trop long\n";
    case 300:
        return "\n[%d] syntaxe algrel [filename_data.vorn] filename_input.vorn "
               "filename_output.vorn\n";
    case 301: return "\n[%d] impossible d'ouvrir le fichier d'entree\n";
    case 302: return "\n[%d] impossible d'ouvrir le fichier de sortie\n";
    case 303: return "\n[%d] seul le controle de l'egalite est implemente dans cette version\n";
    case 304: return "\n[%d] erreur d'ecriture dans le fichier de sortie\n";
    // Any code not listed, 400 included, gets the memory message.
    default: return "\n[%d] memoire insuffisante\n";
    }
}

} // namespace

void choisir_flux_messages(FILE* erreurs, FILE* sortie) {
    erreurs_choisies = erreurs;
    sortie_choisie = sortie;
}

FILE* flux_erreurs() { return erreurs_choisies ? erreurs_choisies : stderr; }

FILE* flux_sortie() { return sortie_choisie ? sortie_choisie : stdout; }

void afficher_message_erreur(int code) {
    std::fprintf(flux_erreurs(), "ERREUR ligne %d : ", num_ligne);
    std::fprintf(flux_erreurs(), message_du_code(code), code);
}

// The message of `code` as the journal keeps it: no line ends.
static std::string message_note(int code) {
    // snprintf cuts a longer text at 127 bytes rather than writing past the array.
    char texte[128];
    std::snprintf(texte, sizeof texte, message_du_code(code), code);
    std::string message(texte);
    std::erase(message, '\n');
    return message;
}

void erreur(int code) {
    // While the journal settles the store after a first error, a further failure ends the settling
    // with status 1: no second message, no note, no release.
    if (journal.silencieux) throw fin_execution{1};
    afficher_message_erreur(code);
    if (journal.actif) noter_erreur(code, message_note(code));
    if (code < 300 || code > 302) liberer_memoire();
    throw fin_execution{1};
}

void yyerror(const char* message) {
    // No throw here: the parse goes on or stops on its own, and the flag makes the run's final
    // status 1.
    erreur_syntaxe_signalee = true;
    std::fprintf(flux_erreurs(), "\nERREUR ligne %d : erreur de syntaxe (%s)\n", num_ligne, message);
    if (journal.actif) noter_erreur(0, message);
}

void echec_analyseur(const char* message) {
    std::fprintf(flux_erreurs(), "%s\n", message);
    if (journal.actif) noter_erreur(0, message);
    // Closing the streams writes out what the output file has received before the run ends with
    // status 2.
    fermer_flux();
    throw fin_execution{2};
}
