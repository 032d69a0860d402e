/*
 * Turns byte offsets in an input text into lines and character columns, and finds words within a
 * range of lines. compter_caracteres steps through the text by longueur_caractere, so a valid
 * UTF-8 sequence counts as one column and any other byte as one. placer counts newlines for the
 * line and characters for the columns. chercher_mot bounds its search with debut_ligne and reports
 * a match through placer. A list splitter and a joiner complete the file.
 */
#include "outils/explications/texte_source.h"

#include <algorithm>

size_t longueur_caractere(std::string_view texte, size_t i) {
    auto c = static_cast<unsigned char>(texte[i]);
    // Lead bytes F0–F4 announce four bytes, other bytes from E0 up three, C2–DF two; ASCII,
    // continuation bytes, C0 and C1 count one.
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
    // A sequence cut off by the end of the text, or one with a following byte that is not
    // 10xxxxxx, counts as one byte.
    if (n == 1 || i + n > texte.size()) return 1;
    for (size_t k = 1; k < n; k++)
        if ((static_cast<unsigned char>(texte[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

int32_t compter_caracteres(std::string_view texte) {
    int32_t n = 0;
    // "é" (C3 A9) followed by "a" counts 2.
    for (size_t i = 0; i < texte.size(); i += longueur_caractere(texte, i)) n++;
    return n;
}

size_t debut_ligne(std::string_view texte, int32_t ligne) {
    size_t i = 0;
    for (int32_t l = 1; l < ligne; l++) {
        size_t fin = texte.find('\n', i);
        // A line past the last one answers the text's size.
        if (fin == std::string_view::npos) return texte.size();
        i = fin + 1;
    }
    return i;
}

place_texte placer(std::string_view texte, int64_t octet, int64_t longueur) {
    // Offsets outside the text are clamped to its bounds.
    size_t debut = std::min(static_cast<size_t>(std::max<int64_t>(octet, 0)), texte.size());
    size_t fin = std::min(debut + static_cast<size_t>(std::max<int64_t>(longueur, 0)), texte.size());
    place_texte p;
    p.ligne = 1 + static_cast<int32_t>(std::count(texte.begin(), texte.begin() + debut, '\n'));
    size_t ligne = texte.rfind('\n', debut == 0 ? std::string_view::npos : debut - 1);
    ligne = ligne == std::string_view::npos || debut == 0 ? 0 : ligne + 1;
    // An editor shows no byte-order mark: it is no column of the first line.
    if (ligne == 0 && debut >= 3 && texte.starts_with("\xEF\xBB\xBF")) ligne = 3;
    p.debut = compter_caracteres(texte.substr(ligne, debut - ligne)) + 1;
    // The last column is the first plus the span's characters minus one. An empty span gives the
    // single column at `debut`.
    p.fin = fin > debut ? p.debut + compter_caracteres(texte.substr(debut, fin - debut)) - 1
                        : p.debut;
    return p;
}

namespace {

bool dans_mot(char c) {
    // '@' counts as part of a word, so "@let" is one word.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '@';
}

} // namespace

bool chercher_mot(std::string_view texte, int32_t de, int32_t a, std::string_view mot,
                  bool apres_deux_points, place_texte& place, int rang) {
    if (mot.empty()) return false;
    size_t i = debut_ligne(texte, de);
    // Ends at the start of line a + 1, so line a is searched whole; a line beyond the text ends at
    // its size.
    size_t fin = debut_ligne(texte, a + 1);
    if (apres_deux_points) {
        // The ':' is searched from the start of line `de` but may lie on any later line up to the
        // end of line `a`.
        size_t deux_points = texte.substr(0, fin).find(':', i);
        if (deux_points == std::string_view::npos) return false;
        i = deux_points + 1;
    }
    for (; i < fin; i++) {
        if (!dans_mot(texte[i])) continue;
        size_t j = i;
        while (j < fin && dans_mot(texte[j])) j++;
        // `rang` is decremented only on an exact match, so rang 1 gives the second whole-word
        // occurrence.
        if (texte.substr(i, j - i) == mot && rang-- == 0) {
            place = placer(texte, static_cast<int64_t>(i), static_cast<int64_t>(mot.size()));
            return true;
        }
        // Skips the rest of the word, so "x" is never matched inside "Rx".
        i = j;
    }
    return false;
}

std::vector<std::string> couper_liste(std::string_view liste) {
    std::vector<std::string> items;
    size_t i = 0;
    for (;;) {
        size_t virgule = liste.find(',', i);
        // npos as a length takes the rest of the text. "a,,b" gives "a", "", "b", and an empty
        // text gives one empty item.
        items.emplace_back(liste.substr(i, virgule == std::string_view::npos ? virgule : virgule - i));
        if (virgule == std::string_view::npos) return items;
        i = virgule + 1;
    }
}

std::string joindre(const std::vector<std::string>& items, const std::string& separateur) {
    std::string texte;
    // No separator goes before the first item, so an empty vector gives "".
    for (size_t i = 0; i < items.size(); i++) texte += (i > 0 ? separateur : "") + items[i];
    return texte;
}
