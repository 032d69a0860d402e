exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" "$exemple/copies" .
sed -i "s/\"UNION\", \"MINUS\"/\"UNION\", \"DIVIDE\"/" sujet/bareme.toml
