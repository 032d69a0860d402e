#!/usr/bin/env bash
# Runs the README's JavaScript example of the web module (the block of
# ```js after the line "<!-- exemple du module web -->") on the module given,
# as a file beside it, so that its import finds the module.
# Usage: exemple_readme.sh README.md path/to/algrel.mjs
set -euo pipefail
module="$(realpath "$2")"
exemple="$(dirname "$module")/exemple-readme-$$.mjs"
trap 'rm -f "$exemple"' EXIT
awk '/^<!-- exemple du module web -->$/ { vu = 1; next }
     vu && /^```js$/ { dedans = 1; next }
     dedans && /^```$/ { exit }
     dedans { print }' "$1" >"$exemple"
[ -s "$exemple" ] || { echo "no example of the web module in $1"; exit 1; }
node "$exemple"
