#!/usr/bin/env bash
# The page's tests in a real headless Chromium (ctest label navigateur):
# installs Chromium and the npm packages when missing, builds the module and
# the site, writes the benchmark's 10^5-row ingest workload, and runs the
# tests against the site served on 127.0.0.1 and opened from disk.
# Screenshots go to build-web/captures/.
set -euo pipefail
cd "$(dirname "$0")/.."
racine="$PWD"
if [ ! -x /usr/bin/chromium ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y chromium || { $sudo apt-get update && $sudo apt-get install -y chromium; }
fi
for outil in cmake node g++; do
    command -v $outil >/dev/null || scripts/installer_dependances.sh
done
scripts/construire_web.sh
mkdir -p build-navigateur
g++ -O2 -std=c++20 -o build-navigateur/generateur_charges bench/generateur.cpp
rm -rf build-navigateur/ingest
build-navigateur/generateur_charges ingest 100000 build-navigateur/ingest >/dev/null
cmake -S web/tests -B build-navigateur/ctest -DALGREL_SITE="$racine/build-web/site" \
      -DALGREL_CAPTURES="$racine/build-web/captures" -DALGREL_CHARGE_INGEST="$racine/build-navigateur/ingest" >/dev/null
(cd build-navigateur/ctest && ctest -L navigateur --output-on-failure "$@")
