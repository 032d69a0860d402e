// traduire: algrel-sql's script of a run on texts.
#include "driver/execution.h"
#include "driver/journal.h"
#include "outils/module/flux_texte.h"
#include "outils/module/resultats.h"
#include "outils/sql/script_sql.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The dialect named `nom`, as algrel-sql's --dialecte reads it.
std::optional<dialecte_sql> lire_dialecte(const std::string& nom) {
    if (nom == "sqlite") return DIALECTE_SQLITE;
    if (nom == "postgresql") return DIALECTE_POSTGRESQL;
    if (nom == "duckdb") return DIALECTE_DUCKDB;
    return std::nullopt;
}

// True when the run reported a catalogue error or failed to read its input:
// algrel refused the program, and algrel-sql writes no script.
bool refus(int statut) {
    if (statut == 2) return true;
    for (const erreur_notee& e : journal.erreurs)
        if (e.code != 0) return true;
    return false;
}

} // namespace

// Runs `commandes` (after `donnees` when `avec_donnees`) and writes the SQL
// script for the dialect `dialecte` (sqlite, postgresql or duckdb). The
// result holds the script (text 0, absent when the program was refused) and
// the messages (text 2); the status is algrel-sql's. The script's first
// comment names the program as the files donnees.vorn and commandes.vorn.
extern "C" EMSCRIPTEN_KEEPALIVE int algrel_traduire(const char* donnees, size_t taille_donnees,
                                                    int avec_donnees, const char* commandes,
                                                    size_t taille_commandes,
                                                    const char* dialecte) {
    effacer_resultat();
    resultat_appel& r = resultat_courant();
    std::optional<dialecte_sql> choisi = lire_dialecte(dialecte ? dialecte : "sqlite");
    if (!choisi) {
        fixer_texte(2, std::string("algrel-sql : dialecte inconnu « ") + dialecte +
                           " » (sqlite, postgresql ou duckdb)\n");
        r.statut = 2;
        return r.statut;
    }
    flux_collecte erreurs;
    r.statut = executer_journal_textes(donnees, taille_donnees, avec_donnees, commandes,
                                       taille_commandes, erreurs.flux);
    if (r.statut < 0) {
        fixer_texte(2, "algrel-sql : mémoire insuffisante\n");
        r.statut = 1;
        return r.statut;
    }
    if (!refus(r.statut))
        fixer_texte(0, ecrire_script(avec_donnees ? "donnees.vorn commandes.vorn" : "commandes.vorn",
                                     *choisi));
    fixer_texte(2, erreurs.texte());
    reinitialiser_interpreteur(); // the store is given back until the next run
    return r.statut;
}
