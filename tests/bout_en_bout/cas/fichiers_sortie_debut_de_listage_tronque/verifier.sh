# Left as it was.
cmp court.vorn reference.vorn
