# The output of an earlier run of another program: it is overwritten.
printf '@relation ANCIEN: v\n@data ANCIEN: x\n@print ANCIEN:\n' >ancien.vorn
"$ALGREL" ancien.vorn sortie.vorn >/dev/null
