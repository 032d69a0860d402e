# The example of the README's section for teachers, but the CRLF answer (its
# own case).
exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" "$exemple/copies" .
rm copies/gael.vorn
