: >sortie.vorn
