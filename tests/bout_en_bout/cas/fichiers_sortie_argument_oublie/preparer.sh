cp questions.vorn reference.vorn
