/*
 * Turns the arguments of algrel-corriger into an options_corriger and checks that they make one of
 * the three forms of the usage text. lire_options first scans for --classe, because that flag
 * changes whether --contre-exemple takes a value. It then reads every argument in order. Last,
 * verifier_options checks the file count and which options go together, unless help was asked.
 */
#include "outils/corriger/options.h"

#include "outils/commun/usage.h"

#include <sys/stat.h>

// The three forms: one answer against a reference, two output files compared with --sorties, and a
// whole class with --classe.
const char* const USAGE_CORRIGER =
    "algrel-corriger [--format texte|json] [--lignes N] [--temps S] [--contre-exemple FICHIER] "
    "[donnees.vorn] reference.vorn reponse.vorn\n"
    "        algrel-corriger --sorties [--format texte|json] [--lignes N] attendu.vorn "
    "obtenu.vorn"
    "\n        algrel-corriger --classe SUJET COPIES [--sortie DOSSIER] "
    "[--plateforme gradescope|prairielearn|coderunner] [--montrer-lignes] [--contre-exemple] "
    "[--temps S]";

namespace {

// The value after option `argv[i]`, moving `i` onto it.
std::string lire_valeur(int argc, const char* const* argv, int& i) {
    // An option given last has no value after it. For example, with argv {"prog", "--format"},
    // argc is 2 and i is 1, so 1 + 1 >= 2 throws instead of reading past argv.
    if (i + 1 >= argc)
        throw erreur_usage{"l'option " + std::string(argv[i]) + " attend une valeur"};
    return argv[++i];
}

bool est_repertoire(const std::string& chemin) {
    struct stat infos;
    // A path that stat cannot reach, such as a missing one, counts as not a directory.
    return stat(chemin.c_str(), &infos) == 0 && S_ISDIR(infos.st_mode);
}

// The number of files and the options allowed with each form.
void verifier_options(const options_corriger& o) {
    size_t n = o.fichiers.size();
    if (o.classe) {
        // The class form returns early, so none of the checks for the other forms apply to it.
        if (n != 2) throw erreur_usage{"--classe attend deux dossiers : SUJET COPIES"};
        if (o.sorties || o.json)
            throw erreur_usage{"--classe ne se combine ni avec --sorties ni avec --format"};
        return;
    }
    // sortie_donnee is tested rather than sortie, because sortie already holds "notes" when
    // --sortie is not given.
    if (o.montrer_lignes || !o.plateforme.empty() || o.sortie_donnee)
        throw erreur_usage{"--sortie, --plateforme et --montrer-lignes vont avec --classe"};
    if (o.sorties && n != 2)
        throw erreur_usage{"--sorties compare deux fichiers : attendu.vorn obtenu.vorn"};
    if (o.sorties && o.contre_exemple)
        throw erreur_usage{"--contre-exemple demande des programmes, pas des sorties"};
    if (!o.sorties && (n < 2 || n > 3))
        throw erreur_usage{"il faut un fichier de référence et un fichier de réponse, "
                           "précédés au plus d'un fichier de données"};
    if (!o.contre_exemple) return;
    // A counter-example needs the three-file form, with the data file first.
    if (n != 3) throw erreur_usage{"--contre-exemple demande un fichier de données"};
    const std::string& cible = *o.contre_exemple;
    for (const std::string& f : o.fichiers)
        if (cible == f || meme_fichier(cible, f))
            throw erreur_usage{"le contre-exemple ne peut pas être écrit sur « " + f +
                               " », qui est une entrée"};
    if (est_repertoire(cible))
        throw erreur_usage{"« " + cible + " » est un répertoire, pas un fichier"};
    // Known before the search, rather than after it.
    size_t barre = cible.rfind('/');
    // The folder keeps its trailing slash: "out/ce.vorn" gives "out/", "/ce.vorn" gives "/", and
    // "ce.vorn" gives ".".
    std::string dossier = barre == std::string::npos ? "." : cible.substr(0, barre + 1);
    if (!est_repertoire(dossier))
        throw erreur_usage{"le dossier « " + dossier + " » du contre-exemple n'existe pas"};
}

} // namespace

options_corriger lire_options(int argc, const char* const* argv) {
    options_corriger o;
    // --contre-exemple takes a file, except in the class form.
    for (int i = 1; i < argc && std::string(argv[i]) != "--"; i++)
        if (std::string(argv[i]) == "--classe") o.classe = true;
    bool fin_options = false;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // After "--", a lone "-", or any argument not starting with "--" is a file, so "-x" is
        // kept as a file name.
        if (fin_options || a.size() < 2 || a.compare(0, 2, "--") != 0) {
            o.fichiers.push_back(a);
        } else if (a == "--") {
            fin_options = true;
        } else if (a == "--help" || a == "--aide") {
            o.aide = true;
        } else if (a == "--sorties") {
            o.sorties = true;
        } else if (a == "--format") {
            std::string f = lire_valeur(argc, argv, i);
            if (f != "texte" && f != "json")
                throw erreur_usage{"format inconnu « " + f + " » : texte ou json"};
            // When --format is given twice, the last one wins.
            o.json = f == "json";
        } else if (a == "--lignes") {
            o.max_lignes = lire_nombre(a, lire_valeur(argc, argv, i));
        } else if (a == "--temps") {
            o.secondes = lire_nombre(a, lire_valeur(argc, argv, i));
            o.temps_donne = true;
        } else if (a == "--classe") {
        } else if (a == "--contre-exemple" && o.classe) {
            o.contre_exemple_classe = true;
        } else if (a == "--sortie") {
            o.sortie = lire_valeur(argc, argv, i);
            if (o.sortie.empty()) throw erreur_usage{"--sortie attend un dossier"};
            o.sortie_donnee = true;
        } else if (a == "--plateforme") {
            o.plateforme = lire_valeur(argc, argv, i);
            if (o.plateforme != "gradescope" && o.plateforme != "prairielearn" &&
                o.plateforme != "coderunner")
                throw erreur_usage{"plateforme inconnue « " + o.plateforme +
                                   " » : gradescope, prairielearn ou coderunner"};
        } else if (a == "--montrer-lignes") {
            o.montrer_lignes = true;
        } else if (a == "--contre-exemple") {
            o.contre_exemple = lire_valeur(argc, argv, i);
        } else {
            throw erreur_usage{"option inconnue « " + a + " »"};
        }
    }
    // --aide skips the checks, so help prints whatever else is on the line.
    if (!o.aide) verifier_options(o);
    return o;
}
