/*
 * Loads a grading subject from a folder holding reference.vorn, bareme.toml and the .vorn data
 * files of donnees and donnees-cachees. lire_bareme checks every key of the TOML scale and builds
 * one question_bareme per [[question]] table, raising erreur_entree with the file and line on any
 * fault. lire_sujet then runs the reference on each data file and requires each question's
 * relation among its listings, so grading can look those listings up without checks. Read errors
 * of the usage layer are turned into erreur_entree, so callers catch a single type.
 */
#include "outils/corriger/classe_sujet.h"

#include "outils/commun/usage.h"
#include "outils/corriger/lancer.h"

#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

// The operator names a scale may require or forbid. They are the same words recorded for each
// printed relation when an answer is run.
const char* const OPERATEURS_BAREME[6] = {"WHERE", "PROJECT", "JOIN", "RENAME", "UNION", "MINUS"};

namespace {

// "bareme.toml, ligne N : " for a node of the document.
std::string lieu(const std::string& chemin, const toml::node& n) {
    // The line comes from toml++'s source region for the node.
    return chemin + ", ligne " + std::to_string(n.source().begin.line) + " : ";
}

// A number in [min, max] under `cle`, or an erreur_entree.
double lire_nombre_bareme(const std::string& chemin, const toml::node& n, const std::string& cle,
                          double min, double max) {
    // NaN and the infinities fail the test below.
    std::optional<double> v = n.value<double>();
    // is_number keeps out strings and other non-numeric nodes; value<double> then gives the number
    // as a double.
    if (!n.is_number() || !v || !(*v >= min && *v <= max))
        throw erreur_entree{lieu(chemin, n) + "« " + cle + " » doit être un nombre " +
                            (max <= 1 ? "entre 0 et 1" : "positif ou nul")};
    return *v;
}

// An array of operator names under `cle`.
std::vector<std::string> lire_operateurs(const std::string& chemin, const toml::node& n,
                                         const std::string& cle) {
    const toml::array* a = n.as_array();
    if (!a) throw erreur_entree{lieu(chemin, n) + "« " + cle + " » doit être une liste"};
    std::vector<std::string> ops;
    for (const toml::node& e : *a) {
        std::optional<std::string> s = e.value<std::string>();
        const char* const* fin = OPERATEURS_BAREME + 6;
        // Each element must be a string equal to one of the six names; case counts, so "where" is
        // refused.
        if (!s || std::find(OPERATEURS_BAREME, fin, *s) == fin)
            throw erreur_entree{lieu(chemin, e) + "« " + cle +
                                " » n'accepte que WHERE, PROJECT, JOIN, RENAME, UNION et MINUS"};
        ops.push_back(*s);
    }
    return ops;
}

// One [[question]] table.
question_bareme lire_question(const std::string& chemin, const toml::table& t, size_t rang) {
    question_bareme q;
    // The table's own line is kept for later messages about this question, such as a duplicate
    // relation.
    q.ligne = static_cast<int>(t.source().begin.line);
    std::string ou = chemin + ", ligne " + std::to_string(q.ligne) + " : question " +
                     std::to_string(rang) + " : ";
    for (const auto& [cle_brute, n] : t) {
        std::string cle(cle_brute.str());
        if (cle == "relation" || cle == "titre") {
            std::optional<std::string> s = n.value<std::string>();
            if (!n.is_string() || !s || (cle == "relation" && s->empty()))
                throw erreur_entree{lieu(chemin, n) + "« " + cle + " » doit être un texte"};
            (cle == "relation" ? q.relation : q.titre) = *s;
        } else if (cle == "points") {
            // Points go from 0 up to a million.
            q.points = lire_nombre_bareme(chemin, n, cle, 0, 1e6);
        } else if (cle == "operateurs_exiges") {
            q.exiges = lire_operateurs(chemin, n, cle);
        } else if (cle == "operateurs_interdits") {
            q.interdits = lire_operateurs(chemin, n, cle);
        } else if (cle == "partiel") {
            const toml::table* p = n.as_table();
            if (!p) throw erreur_entree{lieu(chemin, n) + "« partiel » doit être une table"};
            for (const auto& [k, v] : *p) {
                if (k.str() == "attributs")
                    q.part_attributs = lire_nombre_bareme(chemin, v, "attributs", 0, 1);
                else if (k.str() == "lignes")
                    q.part_lignes = lire_nombre_bareme(chemin, v, "lignes", 0, 1);
                else
                    throw erreur_entree{lieu(chemin, v) + "clé inconnue « " + std::string(k.str()) +
                                        " » dans « partiel » (attributs, lignes)"};
            }
            // The two shares add to at most 1, so partial credit never exceeds the question's
            // points.
            if (q.part_attributs + q.part_lignes > 1)
                throw erreur_entree{lieu(chemin, n) +
                                    "« partiel » donne plus que les points de la question"};
        } else {
            throw erreur_entree{lieu(chemin, n) + "clé inconnue « " + cle + " » dans la question " +
                                std::to_string(rang)};
        }
    }
    if (q.relation.empty()) throw erreur_entree{ou + "il manque « relation »"};
    // relation is checked by value because it must be non-empty; points is checked only for
    // presence, because 0 is a valid value.
    if (!t.contains("points")) throw erreur_entree{ou + "il manque « points »"};
    // An operator that is both required and forbidden could never be satisfied.
    for (const std::string& op : q.exiges)
        if (std::find(q.interdits.begin(), q.interdits.end(), op) != q.interdits.end())
            throw erreur_entree{ou + op + " est à la fois exigé et interdit"};
    return q;
}

// Reads the data files of `dossier` (which may be missing) into `sujet`.
void lire_donnees(const std::string& dossier, bool cache, sujet_classe& sujet) {
    // A missing folder lists nothing, so a subject may have no data files.
    for (const std::string& chemin : lister_vorn(dossier)) {
        fichier_donnees f;
        f.nom = fs::path(chemin).filename().string();
        f.cache = cache;
        try {
            f.texte = lire_fichier(chemin);
        } catch (const erreur_usage& e) {
            throw erreur_entree{e.message};
        }
        sujet.donnees.push_back(std::move(f));
    }
}

// The data file's place, for a message: "donnees/a.vorn".
std::string nom_donnees(const fichier_donnees& f) {
    return (f.cache ? "donnees-cachees/" : "donnees/") + f.nom;
}

} // namespace

std::vector<std::string> lister_vorn(const std::string& dossier) {
    std::vector<std::string> chemins;
    std::error_code ec;
    // Filesystem errors end the listing quietly instead of throwing.
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->path().extension() == ".vorn" && it->is_regular_file(ec))
            chemins.push_back(it->path().string());
    // Sorting by path fixes the order of the data files, and so fixes which file is first; grading
    // takes remarks and operators from that first file.
    std::sort(chemins.begin(), chemins.end());
    return chemins;
}

void lire_bareme(const std::string& chemin, const std::string& texte, sujet_classe& sujet) {
    toml::table doc;
    try {
        doc = toml::parse(texte, chemin);
    } catch (const toml::parse_error& e) {
        throw erreur_entree{chemin + ", ligne " + std::to_string(e.source().begin.line) +
                            ", colonne " + std::to_string(e.source().begin.column) +
                            " : ce n'est pas du TOML valide (" + std::string(e.description()) +
                            ")"};
    }
    for (const auto& [cle, n] : doc) {
        // [[question]] is read below, and casse is the only other top-level key accepted.
        if (cle.str() == "question") continue;
        if (cle.str() != "casse")
            throw erreur_entree{lieu(chemin, n) + "clé inconnue « " + std::string(cle.str()) +
                                " » (question, casse)"};
        std::optional<std::string> c = n.value<std::string>();
        if (!c || (*c != "stricte" && *c != "souple"))
            throw erreur_entree{lieu(chemin, n) + "« casse » vaut \"stricte\" ou \"souple\""};
        sujet.casse_stricte = *c == "stricte";
    }
    const toml::array* questions = doc["question"].as_array();
    if (!questions || questions->empty())
        throw erreur_entree{chemin + " : aucune question ([[question]])"};
    std::set<std::string> vues;
    for (const toml::node& n : *questions) {
        const toml::table* t = n.as_table();
        if (!t) throw erreur_entree{lieu(chemin, n) + "« question » doit être une table"};
        question_bareme q = lire_question(chemin, *t, sujet.questions.size() + 1);
        // Answers are matched to questions by relation name, so each relation may be graded only
        // once.
        if (!vues.insert(q.relation).second)
            throw erreur_entree{chemin + ", ligne " + std::to_string(q.ligne) + " : la relation " +
                                q.relation + " est notée deux fois"};
        sujet.questions.push_back(std::move(q));
    }
}

sujet_classe lire_sujet(const std::string& dossier) {
    std::error_code ec;
    // The error code keeps the check from throwing: an unreachable path counts as not being a
    // folder.
    if (!fs::is_directory(dossier, ec))
        throw erreur_entree{"le sujet « " + dossier + " » n'est pas un dossier"};
    sujet_classe sujet;
    std::string chemin_reference = (fs::path(dossier) / "reference.vorn").string();
    std::string chemin_bareme = (fs::path(dossier) / "bareme.toml").string();
    if (!fs::is_regular_file(chemin_reference, ec))
        throw erreur_entree{"le sujet n'a pas de référence : « " + chemin_reference +
                            " » est introuvable"};
    if (!fs::is_regular_file(chemin_bareme, ec))
        throw erreur_entree{"le sujet n'a pas de barème : « " + chemin_bareme +
                            " » est introuvable"};
    try {
        sujet.reference = lire_fichier(chemin_reference);
        lire_bareme(chemin_bareme, lire_fichier(chemin_bareme), sujet);
    } catch (const erreur_usage& e) {
        throw erreur_entree{e.message};
    }
    // Visible data files come before hidden ones, and each group is sorted.
    lire_donnees((fs::path(dossier) / "donnees").string(), false, sujet);
    lire_donnees((fs::path(dossier) / "donnees-cachees").string(), true, sujet);
    // With no data file, one nameless entry makes the reference and the answers run alone; its
    // empty name is what marks that case.
    if (sujet.donnees.empty()) sujet.donnees.push_back(fichier_donnees{"", "", false, {}});
    for (fichier_donnees& f : sujet.donnees) {
        bool avec = !f.nom.empty();
        // avec has lancer_programme run the data file's text before the reference.
        f.reference = lancer_programme(f.texte, avec, sujet.reference);
        std::string sur = avec ? " sur " + nom_donnees(f) : "";
        if (f.reference.erreur) {
            // Its line counted in reference.vorn, not after the data file's.
            erreur_notee e = *f.reference.erreur;
            if (avec) e.ligne -= static_cast<int32_t>(std::count(f.texte.begin(), f.texte.end(), '\n'));
            throw erreur_entree{"la référence s'arrête sur une erreur" + sur + " : " +
                                texte_erreur(e)};
        }
        // This check lets grading dereference the reference's listing for every question on every
        // data file.
        for (const question_bareme& q : sujet.questions)
            if (!trouver_releve(f.reference, q.relation))
                throw erreur_entree{chemin_bareme + ", ligne " + std::to_string(q.ligne) +
                                    " : la référence n'affiche pas la relation " + q.relation +
                                    sur};
    }
    return sujet;
}
