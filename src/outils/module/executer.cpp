// executer: one run of algrel on texts, as the command line runs it on files.
#include "driver/erreurs.h"
#include "driver/execution.h"
#include "outils/module/flux_texte.h"
#include "outils/module/resultats.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

// Runs algrel on `commandes` (after `donnees` when `avec_donnees`), the
// texts read and the output file written in memory, the banner, summary and
// messages gathered instead of printed. The result holds the output file,
// standard output and standard error (texts 0 to 2), and the exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int algrel_executer(const char* donnees, size_t taille_donnees,
                                                    int avec_donnees, const char* commandes,
                                                    size_t taille_commandes) {
    effacer_resultat();
    resultat_appel& r = resultat_courant();
    flux_collecte fichier, sortie, erreurs;
    FILE* flux_donnees = avec_donnees ? ouvrir_lecture_texte(donnees, taille_donnees) : nullptr;
    FILE* flux_commandes = ouvrir_lecture_texte(commandes, taille_commandes);
    if (!flux_commandes || (avec_donnees && !flux_donnees) || !fichier.flux || !sortie.flux ||
        !erreurs.flux) {
        if (flux_donnees) std::fclose(flux_donnees);
        if (flux_commandes) std::fclose(flux_commandes);
        fixer_texte(2, "ERREUR ligne 0 : \n[400] memoire insuffisante\n");
        r.statut = 1;
        return r.statut;
    }
    choisir_flux_messages(erreurs.flux, sortie.flux);
    // The run closes the three streams it is given.
    r.statut = executer_algrel_flux(flux_donnees, flux_commandes, fichier.flux);
    choisir_flux_messages(nullptr, nullptr);
    fixer_texte(0, fichier.texte_apres_fermeture());
    fixer_texte(1, sortie.texte());
    fixer_texte(2, erreurs.texte());
    return r.statut;
}
