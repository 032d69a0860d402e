/*
 * Parses algrel-trace's command line into options_trace. lire_options walks the arguments, giving
 * each one that starts with '-' (other than a lone "-") to lire_option until "--" appears;
 * everything else is collected as a file. An option's value comes after '=' in the same argument,
 * or else from the next argument, which lire_valeur takes by advancing the shared index. Any
 * misuse throws erreur_usage. One file is the commands; with two, the first is the data.
 */
#include "outils/trace/options.h"

#include "outils/commun/usage.h"

#include <vector>

const char* const USAGE_TRACE =
    "algrel-trace [--lignes N] [--cadre ascii|unicode] [--format texte|json|csv|markdown] "
    "[--sans-avertissements] [donnees.vorn] commandes.vorn";

namespace {

// The value of option `nom`: after '=' in the same argument, else the next one.
std::string lire_valeur(const std::string& nom, const std::string& arg, size_t egal,
                        int& i, int argc, const char* const* argv) {
    // "--cadre=" gives an empty value, which lire_cadre then rejects.
    if (egal != std::string::npos) return arg.substr(egal + 1);
    if (i + 1 >= argc) throw erreur_usage{"l'option " + nom + " attend une valeur"};
    // Advancing i makes the caller's loop skip the value it consumed.
    return argv[++i];
}

// The value of --format.
format_sortie lire_format(const std::string& valeur) {
    if (valeur == "texte") return format_sortie::texte;
    if (valeur == "json") return format_sortie::json;
    if (valeur == "csv") return format_sortie::csv;
    if (valeur == "markdown") return format_sortie::markdown;
    throw erreur_usage{"format inconnu « " + valeur + " » (texte, json, csv ou markdown)"};
}

// The value of --cadre: true for unicode.
bool lire_cadre(const std::string& valeur) {
    if (valeur == "ascii") return false;
    if (valeur == "unicode") return true;
    throw erreur_usage{"cadre inconnu « " + valeur + " » (ascii ou unicode)"};
}

// Applies the option in argv[i] (which may take the next argument).
void lire_option(options_trace& o, int& i, int argc, const char* const* argv) {
    std::string arg = argv[i];
    size_t egal = arg.find('=');
    std::string nom = arg.substr(0, egal);
    // Flags accept no value: "--help=x" falls through to the unknown-option error.
    if (nom == "--help" && egal == std::string::npos) {
        o.aide = true;
    } else if (nom == "--sans-avertissements" && egal == std::string::npos) {
        o.avertissements = false;
    } else if (nom == "--lignes") {
        // "--lignes=5" and "--lignes 5" both reach lire_nombre with "5".
        o.max_lignes = lire_nombre(nom, lire_valeur(nom, arg, egal, i, argc, argv));
    } else if (nom == "--cadre") {
        o.unicode = lire_cadre(lire_valeur(nom, arg, egal, i, argc, argv));
    } else if (nom == "--format") {
        o.format = lire_format(lire_valeur(nom, arg, egal, i, argc, argv));
    } else {
        throw erreur_usage{"option inconnue « " + arg + " »"};
    }
}

} // namespace

options_trace lire_options(int argc, const char* const* argv) {
    options_trace o;
    std::vector<std::string> fichiers;
    bool fin_options = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (!fin_options && arg == "--") {
            fin_options = true;
        } else if (!fin_options && arg.size() > 1 && arg[0] == '-') {
            lire_option(o, i, argc, argv);
        } else {
            fichiers.push_back(arg);
        }
    }
    // Help stops the parse before the file checks, so "--help" needs no file.
    if (o.aide) return o;
    if (fichiers.empty()) throw erreur_usage{"il manque le fichier de commandes"};
    if (fichiers.size() > 2) throw erreur_usage{"trop de fichiers (deux au plus)"};
    // The last file is always the commands; the first of two is the data.
    if (fichiers.size() == 2) o.donnees = fichiers[0];
    o.commandes = fichiers.back();
    return o;
}
