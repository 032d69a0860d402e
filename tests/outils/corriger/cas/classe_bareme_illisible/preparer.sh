exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" "$exemple/copies" .
sed -i "s/^points = 3$/points = = 3/" sujet/bareme.toml
