# A long output of an earlier run: the new listing replaces all of it.
{ printf '\n\n@relation ANCIEN:v'; for i in $(seq 1 500); do printf '\n@data ANCIEN:ligne_%s' "$i"; done; } > sortie.vorn
