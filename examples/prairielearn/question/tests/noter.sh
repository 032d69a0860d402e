#!/usr/bin/env bash
# Lancé par PrairieLearn dans l'image de correction : la copie est dans
# /grade/student/, le sujet dans /grade/tests/sujet/ ; PrairieLearn lit
# /grade/results/results.json.
set -uo pipefail
mkdir -p /grade/results
algrel-corriger --classe --plateforme prairielearn /grade/tests/sujet /grade/student \
    --sortie /grade/results
statut=$?
if [ "$statut" -ne 0 ]; then
    printf '{"gradable": false, "message": "Correction impossible (code %d) : le sujet est à revoir."}\n' \
        "$statut" >/grade/results/results.json
fi
