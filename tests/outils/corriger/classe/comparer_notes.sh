#!/usr/bin/env bash
# Compares what grading wrote in DOSSIER with the expected folder ATTENDU,
# for the students named after them only (all of them when none is named).
# Usage: comparer_notes.sh DOSSIER ATTENDU [ID...]
set -uo pipefail
obtenu="$1" attendu="$2"
shift 2
ids=("$@")
if [ ${#ids[@]} -eq 0 ]; then
    for f in "$attendu"/retours/*.txt; do ids+=("$(basename "$f" .txt)"); done
fi
echec=0
# The header and the rows of the students named, in the expected order.
filtre="^etudiant,"
for id in "${ids[@]}"; do filtre="$filtre|^$id,"; done
if ! diff <(grep -E "$filtre" "$attendu/notes.csv") "$obtenu/notes.csv"; then
    echo "== notes.csv differs"; echec=1
fi
for id in "${ids[@]}"; do
    if ! diff "$attendu/retours/$id.txt" "$obtenu/retours/$id.txt"; then
        echo "== retours/$id.txt differs"; echec=1
    fi
done
# notes.json: the same document, less the students not named.
if ! python3 - "$attendu/notes.json" "$obtenu/notes.json" "${ids[@]}" <<'PY'
import json, sys
attendu = json.load(open(sys.argv[1]))
obtenu = json.load(open(sys.argv[2]))
ids = set(sys.argv[3:])
attendu["etudiants"] = [e for e in attendu["etudiants"] if e["id"] in ids]
sys.exit(0 if attendu == obtenu else 1)
PY
then echo "== notes.json differs"; echec=1; fi
exit $echec
