# A data file written by hand is no output of algrel: it is left as it was.
cmp notes.vorn reference.vorn
