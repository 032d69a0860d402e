cp notes.vorn reference.vorn
