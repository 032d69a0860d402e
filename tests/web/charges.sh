#!/usr/bin/env bash
# The benchmark's workloads at 10^6 rows through algrel and through its
# WebAssembly build under Node.js: the same output file, standard error
# and status (standard output too, its ADRESSE column masked).
# Usage: charges.sh path/to/algrel path/to/generateur_charges path/to/algrel-wasm
set -uo pipefail
export LC_ALL=C
algrel="$(realpath "$1")"
generateur="$(realpath "$2")"
wasm="$(realpath "$3")"
masque="$(cd "$(dirname "$0")/../bout_en_bout" && pwd)/masquer_adresses.sed"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
echec=0
for charge in ingest ops nested; do
    dossier="$travail/$charge"
    "$generateur" "$charge" 1000000 "$dossier" >/dev/null || { echo "$charge: generator failed"; exit 1; }
    cd "$dossier"
    "$algrel" donnees.vorn commandes.vorn natif.vorn >natif.stdout 2>natif.stderr
    echo $? >natif.statut
    "$wasm" donnees.vorn commandes.vorn wasm.vorn >wasm.stdout 2>wasm.stderr
    echo $? >wasm.statut
    for f in vorn stderr statut; do
        cmp -s "natif.$f" "wasm.$f" || { echo "$charge: .$f differs"; echec=1; }
    done
    cmp -s <(sed -E -f "$masque" natif.stdout) <(sed -E -f "$masque" wasm.stdout) ||
        { echo "$charge: standard output differs"; echec=1; }
    echo "$charge 10^6: output file $(wc -c <natif.vorn) bytes, status $(cat natif.statut)"
    cd "$travail" && rm -rf "$dossier"
done
exit $echec
