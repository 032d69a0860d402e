#!/usr/bin/env bash
# Builds the page into build-web/site/ from web/ and the WebAssembly module
# already built in build-web/ (scripts/construire_web.sh builds the module
# and then calls this script). Installs the page's npm packages from the lock
# file when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
MODULE="${1:-build-web}"
SITE="${2:-build-web/site}"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get install -y nodejs npm || { $sudo apt-get update && $sudo apt-get install -y nodejs npm; }
fi
if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund)
fi
node web/outils/construire.mjs "$MODULE" "$SITE"
