// executer: one run of algrel on texts, as the command line runs it on files.
#include "driver/erreurs.h"
#include "driver/execution.h"
#include "outils/module/flux_texte.h"
#include "outils/module/resultats.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

namespace {

// The run's files live in the module's own file system, under names that
// no message shows, and are removed after each run.
const char* const DONNEES = "/tmp/donnees.vorn";
const char* const COMMANDES = "/tmp/commandes.vorn";
const char* const SORTIE = "/tmp/sortie.vorn";

} // namespace

// Runs algrel on `commandes` (after `donnees` when `avec_donnees`), the
// banner, summary and messages gathered instead of printed. The result holds
// the output file (absent when the run made none), standard output and
// standard error, and the exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int algrel_executer(const char* donnees, size_t taille_donnees,
                                                    int avec_donnees, const char* commandes,
                                                    size_t taille_commandes) {
    effacer_resultat();
    std::remove(SORTIE);
    bool prets = ecrire_fichier_module(COMMANDES, std::string(commandes, taille_commandes)) &&
                 (!avec_donnees ||
                  ecrire_fichier_module(DONNEES, std::string(donnees, taille_donnees)));
    resultat_appel& r = resultat_courant();
    flux_collecte sortie, erreurs;
    choisir_flux_messages(erreurs.flux, sortie.flux);
    if (!prets) {
        // The module's memory could not even hold the texts.
        afficher_message_erreur(400);
        r.statut = 1;
    } else {
        const char* avec[] = {"algrel", DONNEES, COMMANDES, SORTIE};
        const char* sans[] = {"algrel", COMMANDES, SORTIE};
        r.statut = avec_donnees ? executer_algrel(4, avec) : executer_algrel(3, sans);
        std::string fichier;
        if (lire_fichier_module(SORTIE, fichier)) fixer_texte(0, std::move(fichier));
    }
    choisir_flux_messages(nullptr, nullptr);
    fixer_texte(1, sortie.texte());
    fixer_texte(2, erreurs.texte());
    std::remove(DONNEES);
    std::remove(COMMANDES);
    std::remove(SORTIE);
    return r.statut;
}
