exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" "$exemple/copies" .
sed -i "s/^relation = \"Q7\"$/relation = \"Q9\"/" sujet/bareme.toml
