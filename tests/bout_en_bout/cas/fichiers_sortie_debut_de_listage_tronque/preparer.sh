# Eleven bytes of the twelve that begin every listing: not an output of algrel.
printf '\n\n@relation' >court.vorn
cp court.vorn reference.vorn
