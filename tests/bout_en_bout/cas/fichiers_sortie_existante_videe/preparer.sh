# The output of an earlier run: emptied even though this run stops on an error.
printf '\n\n@relation ANCIEN:v\n@data ANCIEN:x' > sortie.vorn
