// tracer: algrel-trace's JSON document of a run on texts.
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
    flux_collecte document, erreurs;
    r.statut = executer_journal_textes(donnees, taille_donnees, avec_donnees, commandes,
                                       taille_commandes, erreurs.flux);
    if (r.statut < 0 || !document.flux) {
        fixer_texte(2, "algrel-trace : mémoire insuffisante\n");
        r.statut = 1;
        reinitialiser_interpreteur();
        return r.statut;
    }
    ecrire_json(document.flux, regrouper_etapes(journal.instructions), journal.erreurs, r.statut);
    fixer_texte(0, document.texte());
    fixer_texte(2, erreurs.texte());
    reinitialiser_interpreteur(); // the store is given back until the next run
    return r.statut;
}
