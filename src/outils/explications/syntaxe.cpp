// Explanations of syntax errors: the token refused, what the grammar accepts
// at that point (as the parser noted it), and a hint for the frequent mistakes.
#include "driver/journal.h"
#include "language/jetons.h"
#include "outils/explications/interne.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool contient(const std::vector<int>& jetons, int j) {
    return std::find(jetons.begin(), jetons.end(), j) != jetons.end();
}

// When the parser expects every keyword of one of these groups, the group is named in one phrase
// instead of token by token.
const int MOTS_INSTRUCTION[] = {AT_RELATION, AT_DATA, AT_LET, AT_PRINT};
const int OPERATEURS[] = {WHERE, PROJECT, JOIN, UNION, MINUS, RENAME};

// True only when every token of the array is expected; N is taken from the array's size.
template <size_t N> bool contient_tous(const std::vector<int>& jetons, const int (&groupe)[N]) {
    return std::all_of(groupe, groupe + N, [&](int j) { return contient(jetons, j); });
}

// What a name stands for where the parser expected one.
std::string nom_attendu(role_attendu role, bool liste) {
    // `liste` says whether a list token was also accepted. Any role not listed falls to the
    // generic wording.
    switch (role) {
    case ROLE_RELATION: return "un nom de relation";
    case ROLE_ATTRIBUT: return "un nom d'attribut";
    case ROLE_VALEUR: return "une valeur";
    case ROLE_NOUVEAU: return "le nouveau nom de l'attribut";
    case ROLE_ATTRIBUTS: return liste ? "un attribut ou une liste d'attributs" : "un attribut";
    case ROLE_VALEURS: return liste ? "une valeur ou une liste de valeurs" : "une valeur";
    default: return liste ? "un nom ou une liste" : "un nom";
    }
}

std::string mot_du_jeton(int j) {
    switch (j) {
    case OPERATEUR: return "une comparaison (« = »)";
    case AT_RELATION: return "« @relation »";
    case AT_DATA: return "« @data »";
    case AT_LET: return "« @let »";
    case AT_PRINT: return "« @print »";
    case WHERE: return "« WHERE »";
    case PROJECT: return "« PROJECT »";
    case JOIN: return "« JOIN »";
    case UNION: return "« UNION »";
    case MINUS: return "« MINUS »";
    case RENAME: return "« RENAME »";
    case AS: return "« AS »";
    case FIN_ENTREE: return "la fin du fichier";
    case GUILLEMET: return "« \" »";
    // Tokens without a name here are single characters whose code is the character, so '(' gives
    // "« ( »".
    default: return guillemets(std::string(1, static_cast<char>(j)));
    }
}

// What the grammar accepts, in words: "un nom de relation ou « ( »".
std::string decrire_attendus(const std::vector<int>& attendus, role_attendu role) {
    std::vector<std::string> mots;
    // Names come first (IDENT and LISTE merged into one phrase), then the group phrases, then the
    // remaining tokens in the parser's order.
    bool instructions = contient_tous(attendus, MOTS_INSTRUCTION);
    bool operateurs = contient_tous(attendus, OPERATEURS);
    if (contient(attendus, IDENT) || contient(attendus, LISTE))
        mots.push_back(nom_attendu(role, contient(attendus, LISTE)));
    if (operateurs)
        mots.push_back("un opérateur (« WHERE », « PROJECT », « JOIN », « UNION », « MINUS » ou "
                       "« RENAME »)");
    if (instructions)
        mots.push_back("une instruction (« @relation », « @data », « @let » ou « @print »)");
    for (int j : attendus) {
        if (j == IDENT || j == LISTE) continue;
        // Skips tokens already covered by a group phrase. A group only partly expected is listed
        // member by member.
        if (instructions && contient(std::vector<int>(std::begin(MOTS_INSTRUCTION),
                                                      std::end(MOTS_INSTRUCTION)), j))
            continue;
        if (operateurs && contient(std::vector<int>(std::begin(OPERATEURS), std::end(OPERATEURS)), j))
            continue;
        mots.push_back(mot_du_jeton(j));
    }
    std::string texte;
    for (size_t i = 0; i < mots.size(); i++)
        texte += (i == 0 ? "" : i + 1 == mots.size() ? " ou " : ", ") + mots[i];
    return texte;
}

std::string majuscules(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// The hint for a frequent mistake, or empty. `trouve` is the refused
// token's text, `apres` what follows it in the file.
std::string indice(const erreur_notee& err, const std::string& trouve, std::string_view apres,
                   bool fichier_vide) {
    // The first matching check wins. The empty file comes first, so the checks below never speak
    // about a file with nothing in it.
    int j = err.jeton;
    if (fichier_vide)
        return "Le fichier est vide : il doit contenir au moins une instruction.";
    if (j == OCTET_INVALIDE)
        return "Le langage n'accepte que des lettres sans accent, des chiffres et « _ » dans les "
               "noms et les valeurs.";
    if (j == '\r')
        return "Un retour chariot isolé (sans saut de ligne juste après) : le langage ne "
               "l'accepte pas ; enregistrez le fichier avec des fins de ligne Unix (LF) ou "
               "Windows (CR LF).";
    // Only when the character right after the comma is a blank.
    if (j == ',' && !apres.empty() && (apres[0] == ' ' || apres[0] == '\t'))
        return "Pas de blanc après une virgule : écrivez a,b et non a, b.";
    if (j == IDENT) {
        // An identifier that is a keyword in another case, such as "where", gets the upper-case
        // hint.
        std::string mot = majuscules(trouve);
        for (const char* m : {"WHERE", "PROJECT", "JOIN", "UNION", "MINUS", "RENAME", "AS"})
            if (mot == m)
                return "Les mots-clés s'écrivent en majuscules : « " + mot + " ».";
    }
    if (j == '@') {
        std::string suite;
        // Collects the letters after '@'. "@Print" gives "Print", whose lower case differs, hence
        // the lower-case hint. An exact "@print" means what followed it was refused.
        for (char c : apres) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            suite += c;
        }
        std::string mot = minuscules(suite);
        if (mot == "relation" || mot == "data" || mot == "let" || mot == "print") {
            if (mot != suite)
                return "Les mots d'instruction s'écrivent en minuscules : « @" + mot + " ».";
            return "« @" + mot + " » est suivi d'un espace, puis du nom de la relation.";
        }
    }
    // Applies when ':' is the only token accepted here.
    if (contient(err.attendus, ':') && err.attendus.size() == 1)
        return "Il manque « : » après le nom de la relation (par exemple « @print R: »).";
    // Starts of comments from other languages: '%', '#', "//" and "--".
    if (j == '%' || j == '#' || (j == '/' && apres.starts_with("/")) ||
        (j == '-' && apres.starts_with("-")))
        return "Le langage n'a pas de commentaires : retirez cette ligne.";
    if (j == '!' || j == OPERATEUR)
        return "Seule l'égalité « = » est évaluée : pas de « <> », « != », « < » ni « > ».";
    // Any other printable ASCII character outside this punctuation list, such as '$' or '&', is
    // named as foreign to the language.
    if (j > ' ' && j < 0x7F && !std::strchr(":()\"@,<=>!;'%#", j))
        return guillemets(trouve) + " n'appartient pas au langage : une valeur ou un nom ne "
               "s'écrit qu'avec des lettres sans accent, des chiffres et « _ ».";
    if (j == ';') return "Pas de point-virgule : les instructions se suivent sans séparateur.";
    if (j == '\'') return "Une constante s'écrit entre guillemets doubles : \"Lyon\".";
    // A quote where a bare list was expected.
    if (j == GUILLEMET && (err.role == ROLE_VALEURS || err.role == ROLE_ATTRIBUTS))
        return "Les listes de @relation, @data et PROJECT s'écrivent sans guillemets.";
    // Exactly the six operators expected, and nothing else.
    if (err.attendus.size() == 6 && contient_tous(err.attendus, OPERATEURS))
        return "Après « @let R: », écrivez une opération (WHERE, PROJECT, JOIN, UNION, MINUS ou "
               "RENAME) hors de toute parenthèse englobante : un nom seul ou une opération "
               "entièrement entre parenthèses ne suffit pas.";
    return {};
}

} // namespace

void expliquer_syntaxe(const journal_execution& j, const sources& s, const erreur_notee& err,
                       explication& e) {
    std::string_view texte = texte_fichier(s, err.fichier);
    e.ligne_fichier = ligne_dans_fichier(j, err.fichier, err.ligne);
    // Any other message gets a fixed sentence with no columns, keeping the line computed from
    // algrel's own line.
    if (err.message != "parse error") {
        e.texte = err.message == "parser stack overflow"
                      ? "Les parenthèses sont imbriquées trop profondément pour l'analyseur."
                      : "La lecture du fichier a échoué.";
        return;
    }
    // Counted as empty when end of input came with no token ended before it (fin_precedent 0) and
    // the grammar does not accept the end there.
    bool fichier_vide = err.jeton == FIN_ENTREE && err.fin_precedent == 0 &&
                        !contient(err.attendus, FIN_ENTREE);
    std::string trouve;
    std::string description;
    place_texte p;
    // A negative byte offset is clamped to 0.
    size_t octet = static_cast<size_t>(std::max<int64_t>(err.octet, 0));
    if (err.jeton == FIN_ENTREE) {
        description = "la fin du fichier";
        if (!fichier_vide && !texte.empty()) {
            // Just after the last token read: where the missing part belongs.
            p = placer(texte, err.fin_precedent, 0);
        } else {
            p.ligne = 1;
        }
    } else if (octet < texte.size()) {
        // For an invalid byte the whole UTF-8 character is taken, so it is quoted whole; otherwise
        // the lexer's token length is used.
        size_t n = err.jeton == OCTET_INVALIDE ? longueur_caractere(texte, octet)
                                               : static_cast<size_t>(err.longueur);
        trouve = std::string(texte.substr(octet, n));
        p = placer(texte, err.octet, static_cast<int64_t>(n));
        auto o = static_cast<unsigned char>(trouve[0]);
        // A multi-byte span whose lead byte is 0x80 or above is quoted, and a single byte only
        // when printable. A lone 0x07, for example, is shown as "l'octet 0x07".
        bool imprimable = n > 1 ? o >= 0x80 || std::isprint(o) : std::isprint(o) != 0;
        description = imprimable ? guillemets(trouve) : "l'octet " + octet_hexa(o);
    }
    // When no place was found, the line from the journal stays and the columns stay 0.
    if (p.ligne > 0) {
        e.ligne_fichier = p.ligne;
        e.colonne_debut = p.debut;
        e.colonne_fin = p.fin;
    }
    // The rest of the file after the refused token, used by the hints. At end of input `trouve` is
    // empty, so this starts at the error's byte.
    std::string_view apres = octet + trouve.size() <= texte.size()
                                 ? texte.substr(octet + trouve.size())
                                 : std::string_view{};
    e.texte = "Erreur de syntaxe : ";
    // With expected tokens the sentence says what was awaited and what was found; otherwise only
    // that the token does not fit.
    if (!err.attendus.empty())
        e.texte += "le langage attend ici " + decrire_attendus(err.attendus, err.role) +
                   ", mais trouve " + description + ".";
    else
        e.texte += description + " n'a pas sa place ici.";
    e.suggestion = indice(err, trouve, apres, fichier_vide);
}
