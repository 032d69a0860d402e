exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" "$exemple/copies" .
printf "@print INCONNUE:\\n" >>sujet/reference.vorn
