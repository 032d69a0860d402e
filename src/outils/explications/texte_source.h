// Positions in an input file's text: lines, columns counted in characters,
// and the search of a name in a statement's lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A place in a text: its line and the first and last columns of what stands
// there (1-based; columns 0 when nothing is pointed at).
struct place_texte {
    int32_t ligne = 0;
    int32_t debut = 0;
    int32_t fin = 0;
};

// The number of characters of `texte`: a valid UTF-8 sequence counts as one,
// any other byte as one.
int32_t compter_caracteres(std::string_view texte);

// The length in bytes of the character at byte `i` of `texte` (1 for a byte
// that does not begin a valid UTF-8 sequence).
size_t longueur_caractere(std::string_view texte, size_t i);

// The place of the `longueur` bytes at byte `octet` of `texte`: the line, and
// the columns of their first and last characters (an empty span points at
// the one character there).
place_texte placer(std::string_view texte, int64_t octet, int64_t longueur);

// The byte where line `ligne` (1-based) of `texte` begins, or its size.
size_t debut_ligne(std::string_view texte, int32_t ligne);

// The whole-word occurrence of `mot` after `rang` others in lines [de, a]
// of `texte`, from the first ':' of line `de` on when `apres_deux_points`; a
// word is a run of letters, digits, '_' and '@'. Answers false when there is none.
bool chercher_mot(std::string_view texte, int32_t de, int32_t a, std::string_view mot,
                  bool apres_deux_points, place_texte& place, int rang = 0);

// The items of a list text ("a,b,c"), split at each comma.
std::vector<std::string> couper_liste(std::string_view liste);

// "a, b, c": the items joined for a sentence.
std::string joindre(const std::vector<std::string>& items, const std::string& separateur = ", ");
