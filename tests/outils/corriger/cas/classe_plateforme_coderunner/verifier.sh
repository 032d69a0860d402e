diff attendu.json resultats/resultat_coderunner.json &&
    python3 "$TESTS_OUTILS/corriger/classe/valider_plateforme.py" coderunner resultats/resultat_coderunner.json
