#!/usr/bin/env bash
# The page's benchmark (web/bench/mesurer.mjs): builds the site when missing,
# writes the ingest and ops workloads at the sizes of TAILLES (10^5 and 10^6
# rows by default) and measures them in headless Chromium, RUNS runs each.
set -euo pipefail
cd "$(dirname "$0")/.."
TAILLES="${TAILLES:-100000 1000000}"
RUNS="${RUNS:-3}"
SITE="${SITE:-build-web/site}"
[ -f "$SITE/index.html" ] || scripts/construire_site.sh
mkdir -p build-bench-page
g++ -O2 -std=c++20 -o build-bench-page/generateur_charges bench/generateur.cpp
rm -rf build-bench-page/charges && mkdir -p build-bench-page/charges
for n in $TAILLES; do
    for charge in ingest ops; do
        build-bench-page/generateur_charges $charge "$n" "build-bench-page/charges/$charge-$n" >/dev/null
    done
done
node web/bench/mesurer.mjs "$SITE" build-bench-page/charges "$RUNS"
