exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" "$exemple/copies" .
sed -i "s/^casse = \"souple\"$/casse = \"stricte\"/" sujet/bareme.toml
find copies -mindepth 1 -not -name eva.vorn -delete
