/*
 * Grades one answer against a subject. noter_copie runs the answer once per data file through
 * executer_copie and merges the errors of those runs. noter_question then compares, for each
 * question, the relation the answer printed with the reference's listing on every data file. A
 * question is absent if any run lacks the relation. It is right only if every comparison is
 * identical and the operator rules hold; otherwise it is false, with partial credit from the
 * attribute share and the worst row share. Points are kept as integer hundredths so that totals
 * add exactly.
 */
#include "outils/corriger/classe_notation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

std::string en_minuscules(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The answer's listing for `nom`: by the exact name, else (unless the case
// must be exact) by the one name that differs only by case. `autre` receives
// a name that differs only by case, found or refused.
const releve_affiche* chercher_releve(const resultat_programme& r, const std::string& nom,
                                      bool stricte, std::string& autre) {
    // An exact name wins even when other printed names differ from it only by case.
    if (const releve_affiche* exact = trouver_releve(r, nom)) return exact;
    const releve_affiche* trouve = nullptr;
    std::string cle = en_minuscules(nom);
    for (const releve_affiche& rel : r.releves)
        if (en_minuscules(rel.nom) == cle) {
            if (trouve) return nullptr; // two candidates: neither is taken
            trouve = &rel;
        }
    // When two names matched, the return above leaves `autre` empty, so no remark names either of
    // them.
    if (trouve) autre = trouve->nom;
    // With stricte, a case-only match is still reported through `autre` but is not returned, so
    // the question counts as absent.
    return stricte ? nullptr : trouve;
}

// The share of rows right: rows in common over rows in either (1 when both are empty).
double part_lignes(const comparaison_relation& c, size_t nb_attendues) {
    if (c.statut == ABSENTE || !c.attributs_manquants.empty() || !c.attributs_en_trop.empty())
        return 0;
    // Example: with 4 expected rows, 1 missing and 2 extra, there are 3 rows in common over 6 in
    // either, a share of 0.5.
    size_t communes = nb_attendues - c.manquantes.size();
    size_t union_ = nb_attendues + c.en_trop.size();
    return union_ == 0 ? 1 : static_cast<double>(communes) / static_cast<double>(union_);
}

std::string joindre(const std::vector<std::string>& v) {
    std::string t;
    for (size_t i = 0; i < v.size(); i++) t += (i ? "," : "") + v[i];
    return t;
}

// Grades question `q` from the runs `executions`, one per data file.
note_question noter_question(const sujet_classe& sujet, const question_bareme& q,
                             const std::vector<execution_copie>& executions) {
    note_question n;
    bool juste = true, absente = false, memes_attributs = true, ordre = false;
    double part_min = 1;
    for (size_t i = 0; i < executions.size(); i++) {
        // Never null: lire_sujet refuses a subject whose reference does not print every question's
        // relation on each data file. executions[i] pairs with sujet.donnees[i] because
        // noter_copie builds the runs in that order.
        const releve_affiche& attendu = *trouver_releve(sujet.donnees[i].reference, q.relation);
        std::string autre;
        const releve_affiche* obtenu =
            chercher_releve(executions[i].resultat, q.relation, sujet.casse_stricte, autre);
        // The case remark comes from the first data file only, so it appears once.
        if (i == 0 && !autre.empty())
            n.remarques.push_back(
                sujet.casse_stricte
                    ? "la relation est affichée sous le nom " + autre + " : la casse doit être " +
                          "exacte, " + q.relation + " est attendu"
                    : "la relation est affichée sous le nom " + autre + " au lieu de " +
                          q.relation + " (la casse diffère)");
        if (obtenu && n.nom_obtenu.empty()) n.nom_obtenu = obtenu->nom;
        resultat_programme seul_attendu;
        seul_attendu.releves.push_back(attendu);
        resultat_programme seul_obtenu;
        // The listing is stored under the expected name, so the comparison pairs the two listings
        // despite a case difference.
        if (obtenu) seul_obtenu.releves.push_back(releve_affiche{q.relation, obtenu->attributs,
                                                                 obtenu->lignes});
        question_sur_donnees d;
        d.donnees = i;
        d.comparaison = comparer_resultats(seul_attendu, seul_obtenu).relations.front();
        d.part_lignes = part_lignes(d.comparaison, attendu.lignes.size());
        const comparaison_relation& c = d.comparaison;
        if (c.statut != IDENTIQUE) juste = false;
        if (c.statut == ABSENTE) absente = true;
        if (c.statut == ABSENTE || !c.attributs_manquants.empty() || !c.attributs_en_trop.empty())
            memes_attributs = false;
        if (ordre_different(c)) ordre = true;
        // The worst data file sets the row share: shares of 1 and 0.5 give 0.5.
        part_min = std::min(part_min, d.part_lignes);
        n.details.push_back(std::move(d));
    }
    if (ordre) {
        // The orders shown come from the first data file, even when only another file showed the
        // difference.
        const comparaison_relation& c = n.details.front().comparaison;
        n.remarques.push_back("attributs dans un autre ordre : " + joindre(c.attributs_obtenus) +
                              " au lieu de " + joindre(c.attributs_attendus));
    }
    if (absente) {
        n.statut = ABSENTE_Q;
        return n;
    }
    // The operators are those of the run on the first data file: the answer
    // is the same program on each.
    static const std::set<std::string> aucun;
    // This is reached only when every run printed the relation. nom_obtenu is the first file's
    // printed name, the key under which that run recorded its operators. A name with no recorded
    // operators gets the empty set, so any required operator is then reported absent.
    auto trouves = executions.front().operateurs.find(n.nom_obtenu);
    const std::set<std::string>& ops =
        trouves == executions.front().operateurs.end() ? aucun : trouves->second;
    bool refusee = false;
    for (const std::string& op : q.interdits)
        if (ops.count(op)) {
            n.remarques.push_back("opérateur interdit utilisé : " + op);
            refusee = true;
        }
    for (const std::string& op : q.exiges)
        if (!ops.count(op)) {
            n.remarques.push_back("opérateur exigé absent : " + op);
            refusee = true;
        }
    if (juste && !refusee) {
        n.statut = JUSTE;
        n.centiemes = en_centiemes(q.points);
        return n;
    }
    n.statut = FAUSSE;
    if (refusee) return n; // no partial credit for a way of answering that is not allowed
    double points = 0;
    if (memes_attributs) points += q.part_attributs * q.points;
    // Example: for 2 points with attributs 0.25, lignes 0.5 and a worst share of 0.5, the answer
    // gets 0.5 + 0.5 = 1 point, which is 100 hundredths.
    points += q.part_lignes * q.points * part_min;
    n.centiemes = en_centiemes(points);
    return n;
}

} // namespace

// llround rounds halves away from zero; 1.5 points give 150.
int64_t en_centiemes(double points) { return std::llround(points * 100); }

// Examples: 150 gives 1.5, 105 gives 1.05, 33 gives 0.33 and -250 gives -2.5. The second decimal
// is written only when it is not zero.
std::string ecrire_points(int64_t centiemes) {
    std::string t = centiemes < 0 ? "-" : "";
    int64_t v = centiemes < 0 ? -centiemes : centiemes;
    t += std::to_string(v / 100);
    int64_t reste = v % 100;
    if (reste == 0) return t;
    t += '.';
    t += static_cast<char>('0' + reste / 10);
    if (reste % 10) t += static_cast<char>('0' + reste % 10);
    return t;
}

int64_t total_sujet(const sujet_classe& sujet) {
    int64_t total = 0;
    // Each question is rounded on its own, as en_centiemes does for a right answer, so an answer
    // right everywhere totals exactly this.
    for (const question_bareme& q : sujet.questions) total += en_centiemes(q.points);
    return total;
}

note_copie noter_copie(const sujet_classe& sujet, const std::string& id, const std::string& texte) {
    note_copie copie;
    copie.id = id;
    copie.texte = texte;
    std::vector<execution_copie> executions;
    for (const fichier_donnees& d : sujet.donnees) executions.push_back(executer_copie(d, texte));
    // The text shown as rerun is the first data file's.
    if (!executions.empty()) copie.texte_relance = executions.front().texte;
    // The errors of the first run, then those that only another data file shows.
    for (const execution_copie& ex : executions) {
        copie.abandon = copie.abandon || ex.abandon;
        // An error with the same line and message already seen on another data file is kept once;
        // lines are already counted in the answer's own text.
        for (const erreur_copie& e : ex.erreurs) {
            bool deja = std::any_of(copie.erreurs.begin(), copie.erreurs.end(),
                                    [&](const erreur_copie& v) {
                                        return v.erreur.ligne == e.erreur.ligne &&
                                               v.erreur.message == e.erreur.message;
                                    });
            if (!deja) copie.erreurs.push_back(e);
        }
    }
    for (const question_bareme& q : sujet.questions) {
        copie.questions.push_back(noter_question(sujet, q, executions));
        copie.total += copie.questions.back().centiemes;
    }
    return copie;
}
