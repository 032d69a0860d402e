exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" "$exemple/copies" .
find copies -mindepth 1 -not -name ines.vorn -not -name chloe.vorn -delete
