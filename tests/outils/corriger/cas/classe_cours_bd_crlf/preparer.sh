# The answer of the example written with CRLF line ends: graded as the same
# answer with LF line ends.
exemple="$TESTS_OUTILS/../../examples/cours-bd"
cp -R "$exemple/sujet" .
mkdir copies
cp "$exemple/copies/gael.vorn" copies/
