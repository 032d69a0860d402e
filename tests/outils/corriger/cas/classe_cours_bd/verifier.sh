ids=(ana ben chloe dan eva farid hugo ines jade karim lea)
bash "$TESTS_OUTILS/corriger/classe/comparer_notes.sh" notes \
    "$TESTS_OUTILS/../../examples/cours-bd/attendu" "${ids[@]}"
