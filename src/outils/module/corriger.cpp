// corriger: algrel-corriger's JSON document for an answer against a
// reference, on texts.
#include "driver/execution.h"
#include "outils/corriger/comparaison.h"
#include "outils/corriger/contre_exemple.h"
#include "outils/corriger/lancer.h"
#include "outils/corriger/rapport.h"
#include "outils/commun/usage.h"
#include "outils/module/resultats.h"

#include <emscripten/emscripten.h>

#include <new>
#include <string>

// Runs the reference and the answer (each after `donnees` when
// `avec_donnees`) and compares their listings as algrel-corriger --format
// json does. When `secondes` is at least 0 and they differ, looks for a
// counter-example for that long (a data text is needed). The result holds
// the JSON document (text 0), the counter-example's data text when one was
// found (text 1) and algrel-corriger's message when no comparison could be
// made (text 2); the status is algrel-corriger's (0 same, 1 different,
// 2 no comparison).
extern "C" EMSCRIPTEN_KEEPALIVE int algrel_corriger(const char* donnees, size_t taille_donnees,
                                                    int avec_donnees, const char* reference,
                                                    size_t taille_reference,
                                                    const char* reponse, size_t taille_reponse,
                                                    long secondes) {
    effacer_resultat();
    resultat_appel& r = resultat_courant();
    std::string texte_donnees = avec_donnees ? std::string(donnees, taille_donnees) : "";
    std::string texte_reference(reference, taille_reference);
    std::string texte_reponse(reponse, taille_reponse);
    try {
        // As on the command line, before anything runs.
        if (secondes >= 0 && !avec_donnees)
            throw erreur_usage{"--contre-exemple demande un fichier de données"};
        resultat_programme attendu = lancer_programme(texte_donnees, avec_donnees, texte_reference);
        if (attendu.erreur)
            throw erreur_entree{"la référence s'arrête sur une erreur : " +
                                texte_erreur(*attendu.erreur)};
        resultat_programme obtenu = lancer_programme(texte_donnees, avec_donnees, texte_reponse);
        bilan_correction bilan = comparer_resultats(attendu, obtenu);
        if (secondes >= 0 && !bilan.identique) {
            contre_exemple ce =
                chercher_contre_exemple(texte_donnees, texte_reference, texte_reponse, secondes);
            if (ce.trouve) fixer_texte(1, ce.texte);
        }
        fixer_texte(0, ecrire_rapport_json(bilan));
        r.statut = bilan.identique ? 0 : 1;
    } catch (const erreur_usage& e) {
        fixer_texte(0, ecrire_json_erreur());
        fixer_texte(2, "algrel-corriger : " + e.message + "\n");
        r.statut = 2;
    } catch (const erreur_entree& e) {
        fixer_texte(0, ecrire_json_erreur());
        fixer_texte(2, "algrel-corriger : " + e.message + "\n");
        r.statut = 2;
    }
    reinitialiser_interpreteur(); // the store is given back until the next run
    return r.statut;
}
