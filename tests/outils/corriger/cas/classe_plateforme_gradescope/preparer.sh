exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" "$exemple/copies" .
mkdir soumission && mv copies/ines.vorn soumission/ && rm -r copies
