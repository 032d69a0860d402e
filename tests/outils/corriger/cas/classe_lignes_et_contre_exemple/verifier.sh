diff -r attendu_sortie resultats
