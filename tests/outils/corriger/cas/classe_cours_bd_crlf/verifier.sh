bash "$TESTS_OUTILS/corriger/classe/comparer_notes.sh" notes \
    "$TESTS_OUTILS/../../examples/cours-bd/attendu" gael
