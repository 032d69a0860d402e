# The answers named in place of the output file are left as they were.
cmp questions.vorn reference.vorn
