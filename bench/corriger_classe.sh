#!/usr/bin/env bash
# Time of grading a class with algrel-corriger --classe: the subject of
# examples/cours-bd/ (8 questions) on 3 data files (2 shown, 1 hidden) of
# LIGNES students each, and COPIES answers made from the example's 12 answers
# in turn (right ones, wrong ones, errors, a CRLF file...). Prints the wall
# time of each run and their median.
#
# Usage: bench/corriger_classe.sh
# Environment (optional): COPIES (default 300), LIGNES (default 200),
#   RUNS (default 5), BUILD (default build-bench; a build folder that already
#   holds algrel-corriger is used as it is).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$racine/build-bench}"
copies="${COPIES:-300}"
lignes="${LIGNES:-200}"
runs="${RUNS:-5}"
if [ ! -x "$build/algrel-corriger" ]; then
    cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DALGREL_TESTS=OFF \
        -DALGREL_BENCH=OFF >/dev/null
    cmake --build "$build" --target algrel-corriger -j 2 >/dev/null
fi
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
exemple="$racine/examples/cours-bd"
mkdir -p "$travail/sujet/donnees" "$travail/sujet/donnees-cachees" "$travail/copies"
cp "$exemple/sujet/reference.vorn" "$exemple/sujet/bareme.toml" "$travail/sujet/"

# A data file of $lignes students, 6 courses and about 2 enrolments each;
# $1 seeds the choice of cities and courses.
donnees() {
    awk -v n="$lignes" -v graine="$1" 'BEGIN {
        srand(graine)
        split("lyon paris nice lille brest metz", villes, " ")
        split("bd algo res web sys maths", cours, " ")
        print "@relation ETUDIANT: num,nom,ville"
        for (i = 1; i <= n; i++) printf "@data ETUDIANT: %d,e%d,%s\n", i, i, villes[int(rand() * 6) + 1]
        print "@relation COURS: code,titre"
        for (c = 1; c <= 6; c++) printf "@data COURS: %s,titre_%s\n", cours[c], cours[c]
        print "@relation INSCRIT: num,code"
        for (i = 1; i <= n; i++)
            for (k = 0; k < 3; k++) if (rand() < 0.7) printf "@data INSCRIT: %d,%s\n", i, cours[int(rand() * 6) + 1]
    }'
}
donnees 1 >"$travail/sujet/donnees/a.vorn"
donnees 2 >"$travail/sujet/donnees/b.vorn"
donnees 3 >"$travail/sujet/donnees-cachees/c.vorn"

modeles=()
while IFS= read -r -d '' f; do modeles+=("$f"); done \
    < <(find "$exemple/copies" -name '*.vorn' -print0 | sort -z)
for ((i = 0; i < copies; i++)); do
    cp "${modeles[i % ${#modeles[@]}]}" "$travail/copies/etudiant$i.vorn"
done

temps=()
for ((r = 0; r < runs; r++)); do
    rm -rf "$travail/notes"
    debut=$(date +%s.%N)
    "$build/algrel-corriger" --classe "$travail/sujet" "$travail/copies" \
        --sortie "$travail/notes" >/dev/null
    fin=$(date +%s.%N)
    temps+=("$(awk -v a="$debut" -v b="$fin" 'BEGIN { printf "%.3f", b - a }')")
    echo "run $((r + 1)): ${temps[-1]} s"
done
median=$(printf '%s\n' "${temps[@]}" | sort -n | awk '{ t[NR] = $1 } END {
    print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
echo "$copies copies x 3 fichiers de données ($lignes étudiants) x 8 questions :" \
    "médiane $median s sur $runs essais"
