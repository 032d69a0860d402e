#!/usr/bin/env bash
# Builds the web module (scripts/construire_web.sh) and the native build with
# the web tests, then runs them (ctest label web): the WebAssembly build must
# give what the native one gives.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/construire_web.sh"
"$racine/scripts/installer_dependances.sh" --tests
# build/ is the README's test build too: the web tests are turned off again
# afterwards, so that scripts/tester.sh runs what it always ran.
trap 'cmake -S "$racine" -B "$racine/build" -DALGREL_TESTS_WEB=OFF >/dev/null' EXIT
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DALGREL_TESTS=ON -DALGREL_BENCH=ON -DALGREL_TESTS_WEB=ON >/dev/null
cmake --build "$racine/build"
ctest --test-dir "$racine/build" --output-on-failure -j "$(nproc)" -L web
