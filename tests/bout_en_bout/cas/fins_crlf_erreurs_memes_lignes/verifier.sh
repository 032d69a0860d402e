# The same files with line feeds alone give the same messages, line numbers
# included, the same summary and the same listings.
mkdir lf
for f in donnees.vorn commandes.vorn; do tr -d '\r' <"$f" >"lf/$f"; done
cd lf && "$ALGREL" donnees.vorn commandes.vorn sortie.vorn >stdout 2>stderr
cmp stderr ../obtenu.stderr && cmp stdout ../obtenu.stdout && cmp sortie.vorn ../sortie.vorn
