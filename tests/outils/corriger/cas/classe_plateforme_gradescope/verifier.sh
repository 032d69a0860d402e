diff attendu.json resultats/results.json &&
    python3 "$TESTS_OUTILS/corriger/classe/valider_plateforme.py" gradescope resultats/results.json
