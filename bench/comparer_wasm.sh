#!/usr/bin/env bash
# algrel native against its web module in-process under Node.js, on the
# workloads of generateur_charges: builds both (Release, and
# scripts/construire_web.sh), generates each workload at each size, runs it
# RUNS times through algrel, then RUNS times through executer() in one
# module instance (bench/wasm_executer.mjs: the module's loading is timed
# apart, once per workload), checks that every wasm run gave the native
# output file, standard error and status, and prints the wall-time medians,
# their ratio and the sizes of the .wasm files, plain and gzipped.
#
# Usage: bench/comparer_wasm.sh
# Environment (optional): CHARGES="ingest ops nested", TAILLES="100000 1000000",
#   RUNS (default 5, 3 at 10^6 rows and more), BUILD (default build-bench),
#   TRAVAIL (default $BUILD/charges-wasm).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$racine/build-bench}"
travail="${TRAVAIL:-$build/charges-wasm}"
read -r -a charges <<<"${CHARGES:-ingest ops nested}"
read -r -a tailles <<<"${TAILLES:-100000 1000000}"

"$racine/scripts/installer_dependances.sh"
"$racine/scripts/construire_web.sh"
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DALGREL_TESTS=OFF -DALGREL_BENCH=ON >/dev/null
cmake --build "$build" --target algrel generateur_charges >/dev/null
build="$(cd "$build" && pwd)"
mkdir -p "$travail"
travail="$(cd "$travail" && pwd)"
module="$racine/build-web/algrel.mjs"

mediane() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "Machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores;" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg); Node.js $(node --version), $(emcc --version | head -1)"
for f in algrel.wasm algrel-autonome.mjs; do
    echo "build-web/$f: $(wc -c <"$racine/build-web/$f") bytes, $(gzip -9c "$racine/build-web/$f" | wc -c) gzipped"
done
printf '\n%-7s %8s %4s | %9s | %9s %7s | %9s\n' workload rows runs "native s" "wasm s" ratio "loading s"
for taille in "${tailles[@]}"; do
    for charge in "${charges[@]}"; do
        dossier="$travail/${charge}_$taille"
        rm -rf "$dossier"
        "$build/bench/generateur_charges" "$charge" "$taille" "$dossier" >/dev/null
        cd "$dossier"
        runs=${RUNS:-$([ "$taille" -ge 1000000 ] && echo 3 || echo 5)}
        natif=()
        for ((i = 0; i < runs; i++)); do
            rm -f natif.vorn
            debut=${EPOCHREALTIME/./}
            set +e
            "$build/algrel" donnees.vorn commandes.vorn natif.vorn >natif.stdout 2>natif.stderr
            echo $? >natif.statut
            set -e
            fin=${EPOCHREALTIME/./}
            natif+=("$(awk -v d=$((fin - debut)) 'BEGIN { printf "%.3f", d / 1e6 }')")
        done
        node "$racine/bench/wasm_executer.mjs" "$module" "$dossier" "$runs" >wasm.txt
        chargement=$(awk '/^chargement/ { printf "%.3f", $2 }' wasm.txt)
        mapfile -t wasm < <(awk '/^execution/ { printf "%.3f\n", $2 }' wasm.txt)
        tn=$(mediane "${natif[@]}") tw=$(mediane "${wasm[@]}")
        printf '%-7s %8s %4s | %9s | %9s %6sx | %9s\n' "$charge" "$taille" "$runs" "$tn" "$tw" \
            "$(awk -v a="$tn" -v b="$tw" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')" "$chargement"
        cd "$racine"
    done
done
echo
echo "Medians of the wall times; ratio wasm/native (below the targets 1.5x at 10^5 and 2x at 10^6)."
echo "wasm: executer() on the texts already read, in one module loaded once (loading apart)."
