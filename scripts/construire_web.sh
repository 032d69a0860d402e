#!/usr/bin/env bash
# Builds the web module of algrel into build-web/ (algrel.mjs and its .wasm,
# algrel-autonome.mjs with the .wasm inside, algrel-node.js for
# scripts/algrel-wasm), installing emscripten, Node.js, acorn, cmake and
# ninja from Debian when they are missing. The module loads in Node.js 20.16
# or later.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"

manquants=()
command -v emcmake >/dev/null || manquants+=(emscripten)
command -v node >/dev/null || manquants+=(nodejs)
command -v cmake >/dev/null || manquants+=(cmake)
command -v ninja >/dev/null || manquants+=(ninja-build)
command -v gzip >/dev/null || manquants+=(gzip)
[ -d /usr/share/nodejs/acorn ] || manquants+=(node-acorn)
if [ ${#manquants[@]} -gt 0 ]; then
    sudo_si_besoin=()
    [ "$(id -u)" = 0 ] || sudo_si_besoin=(sudo)
    "${sudo_si_besoin[@]}" apt-get update
    "${sudo_si_besoin[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${manquants[@]}"
fi

# Debian's emscripten needs the npm module acorn, which Debian puts where a
# Node.js from elsewhere does not look.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emcmake cmake -S "$racine" -B "$racine/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$racine/build-web" -j 2

# Then the page, on the module just built.
"$racine/scripts/construire_site.sh"
