#!/usr/bin/env bash
# Builds algrel with its tests and runs the whole test suite: unit tests and
# end-to-end cases, then the WebAssembly build against the native one
# (ctest label web) and the page in a headless Chromium (label navigateur),
# whose scripts install emscripten, Chromium and the npm packages when missing.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer_dependances.sh" --tests
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DALGREL_TESTS=ON -DALGREL_BENCH=ON >/dev/null
cmake --build "$racine/build"
ctest --test-dir "$racine/build" --output-on-failure -j "$(nproc)"
"$racine/scripts/tester_web.sh"
"$racine/scripts/tester_navigateur.sh"
