// tracer: algrel-trace's JSON document of a run on texts.
#include "driver/erreurs.h"
#include "driver/execution.h"
#include "driver/journal.h"
#include "outils/module/flux_texte.h"
#include "outils/module/resultats.h"
#include "outils/trace/etapes.h"
#include "outils/trace/rendu.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

// Runs `commandes` (after `donnees` when `avec_donnees`) with the journal
// on. The result holds the JSON document (text 0) and the interpreter's
// messages (text 2), which algrel-trace --format json leaves on standard
// error; the status is the run's.
extern "C" EMSCRIPTEN_KEEPALIVE int algrel_tracer(const char* donnees, size_t taille_donnees,
                                                  int avec_donnees, const char* commandes,
                                                  size_t taille_commandes) {
    effacer_resultat();
    resultat_appel& r = resultat_courant();
    // The texts stay as they are: the run only reads them.
    FILE* flux_donnees =
        avec_donnees ? ouvrir_lecture_texte(donnees, taille_donnees) : nullptr;
    FILE* flux_commandes = ouvrir_lecture_texte(commandes, taille_commandes);
    flux_collecte document, erreurs;
    if (!flux_commandes || (avec_donnees && !flux_donnees) || !document.flux || !erreurs.flux) {
        if (flux_donnees) std::fclose(flux_donnees);
        if (flux_commandes) std::fclose(flux_commandes);
        fixer_texte(2, "algrel-trace : mémoire insuffisante\n");
        r.statut = 1;
        return r.statut;
    }
    choisir_flux_messages(erreurs.flux, nullptr);
    r.statut = executer_journal(flux_donnees, flux_commandes);
    choisir_flux_messages(nullptr, nullptr);
    ecrire_json(document.flux, regrouper_etapes(journal.instructions), journal.erreurs, r.statut);
    fixer_texte(0, document.texte());
    fixer_texte(2, erreurs.texte());
    reinitialiser_interpreteur(); // the store is given back until the next run
    return r.statut;
}
