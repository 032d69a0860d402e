// tracer: algrel-trace's JSON document of a run on texts.
#include "driver/execution.h"
#include "driver/journal.h"
#include "outils/module/flux_texte.h"
#include "outils/module/resultats.h"
#include "outils/trace/etapes.h"
#include "outils/trace/etapes_expliquees.h"
#include "outils/trace/options.h"
#include "outils/trace/rendu.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

// Runs `commandes` (after `donnees` when `avec_donnees`) with the journal
// on. The result holds the JSON document (text 0), with the explanations of
// the errors and, when `avertissements`, the warnings; the files are named
// donnees.vorn and commandes.vorn there. Text 2 holds the interpreter's
// messages, which algrel-trace --format json leaves on standard error; the
// status is the run's.
extern "C" EMSCRIPTEN_KEEPALIVE int algrel_tracer(const char* donnees, size_t taille_donnees,
                                                  int avec_donnees, const char* commandes,
                                                  size_t taille_commandes,
                                                  int avertissements) {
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
    options_trace o;
    o.format = format_sortie::json;
    o.avertissements = avertissements != 0;
    sources s;
    if (avec_donnees)
        s.fichiers.push_back({"donnees.vorn", std::string(donnees, taille_donnees)});
    s.fichiers.push_back({"commandes.vorn", std::string(commandes, taille_commandes)});
    ecrire_json(document.flux, etapes_expliquees(s, o), expliquer_erreurs(journal, s), r.statut);
    fixer_texte(0, document.texte());
    fixer_texte(2, erreurs.texte());
    reinitialiser_interpreteur(); // the store is given back until the next run
    return r.statut;
}
