diff -r attendu_sortie notes
