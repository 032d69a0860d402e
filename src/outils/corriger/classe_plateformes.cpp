/*
 * Turns one graded answer into the results document a grading platform reads. Gradescope and
 * PrairieLearn get a results.json, and CodeRunner gets a combinator JSON with an HTML prologue and
 * a table. Each document is built from the same pieces: texte_general for the whole answer's
 * reading problem and errors, nom_test for each question's label, and detail_question for its
 * feedback. That feedback is taken from ecrire_question without its status line. Strings go
 * through texte_json, and scores are written in points by ecrire_points or as a share from 0 to 1
 * by part_json.
 */
#include "outils/corriger/classe_plateformes.h"

#include "outils/commun/json.h"

#include <cstdio>

namespace {

// A share between 0 and 1 with at most four decimals: "1", "0.5", "0.8375".
std::string part_json(int64_t points, int64_t sur) {
    // A subject worth nothing yields 0 rather than dividing by zero.
    if (sur <= 0) return "0";
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.4f",
                  static_cast<double>(points) / static_cast<double>(sur));
    // Example: 67 of 80 prints 0.8375, and 80 of 80 prints 1.0000, trimmed to 1. The %.4f form
    // always has a point, so the zero trimming stops there.
    std::string t = tampon;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

// The feedback of question `q` without its first line (which says the
// status and the points, which the platforms show themselves).
std::string detail_question(const sujet_classe& sujet, const note_copie& copie, size_t q,
                            const options_retour& o) {
    std::string t = ecrire_question(sujet, copie, q, o);
    size_t fin = t.find('\n');
    // Feedback of a single line leaves nothing.
    t = fin == std::string::npos ? "" : t.substr(fin + 1);
    std::string sans_retrait;
    // Lines indented by two blanks in the feedback: the platforms indent them.
    for (size_t debut = 0; debut < t.size();) {
        size_t nl = t.find('\n', debut);
        std::string ligne = t.substr(debut, nl - debut);
        if (ligne.compare(0, 2, "  ") == 0) ligne.erase(0, 2);
        sans_retrait += ligne + "\n";
        // Every kept line, the last included, ends with a newline, so non-empty output always ends
        // with one.
        debut = nl == std::string::npos ? t.size() : nl + 1;
    }
    return sans_retrait;
}

// The question's name as the platforms list it: "Q1 — Noms des étudiants lyonnais".
std::string nom_test(const question_bareme& q) {
    return q.titre.empty() ? q.relation : q.relation + " — " + q.titre;
}

// What the whole answer gets besides its questions: the reading problem, the errors.
std::string texte_general(const note_copie& copie) {
    std::string t;
    if (!copie.probleme.empty()) t += copie.probleme + "\n";
    for (size_t i = 0; i < copie.erreurs.size(); i++) {
        const erreur_copie& e = copie.erreurs[i];
        // An error caused by an earlier cut statement is left out, since the error of that earlier
        // statement already accounts for it.
        if (!e.cause.empty()) continue;
        // Only the error at index 0 of the list gets the learner explanation; the others get the
        // plain error text.
        t += (i == 0 ? expliquer_erreur(e) : texte_erreur(e.erreur)) + "\n";
        if (!e.instruction.empty()) t += "  instruction retirée : " + e.instruction + "\n";
    }
    if (!copie.erreurs.empty())
        t += "Chaque instruction en erreur a été retirée, puis la copie relancée.\n";
    return t;
}

// Escapes the text for the pre block of the CodeRunner prologue.
std::string echapper_html(const std::string& s) {
    std::string t;
    for (char c : s) {
        switch (c) {
        case '&': t += "&amp;"; break;
        case '<': t += "&lt;"; break;
        case '>': t += "&gt;"; break;
        case '"': t += "&quot;"; break;
        default: t += c;
        }
    }
    return t;
}

// Gradescope's results.json: the score, and one test per question.
std::string gradescope(const sujet_classe& sujet, const note_copie& copie,
                       const options_retour& o) {
    // Gradescope's score is written in points, not as a share of the subject's total.
    std::string t = "{\"score\": " + ecrire_points(copie.total) +
                    ", \"output\": " + texte_json(texte_general(copie)) +
                    ", \"visibility\": \"visible\", \"tests\": [";
    // copie.questions follows the subject's order, so index q names both the question and its
    // grade.
    for (size_t q = 0; q < sujet.questions.size(); q++) {
        const note_question& n = copie.questions[q];
        t += std::string(q ? ",\n" : "\n") + "{\"name\": " + texte_json(nom_test(sujet.questions[q])) +
             ", \"number\": \"" + std::to_string(q + 1) + "\", \"score\": " +
             ecrire_points(n.centiemes) +
             ", \"max_score\": " + ecrire_points(en_centiemes(sujet.questions[q].points)) +
             ", \"status\": \"" + (n.statut == JUSTE ? "passed" : "failed") +
             "\", \"output\": " + texte_json(detail_question(sujet, copie, q, o)) +
             ", \"visibility\": \"visible\"}";
    }
    return t + "\n]}\n";
}

// PrairieLearn's results.json: a score from 0 to 1, and one test per question.
std::string prairielearn(const sujet_classe& sujet, const note_copie& copie,
                         const options_retour& o) {
    int64_t sur = total_sujet(sujet);
    // A reading problem marks the answer as not gradable.
    std::string t = "{\"gradable\": " + std::string(copie.probleme.empty() ? "true" : "false") +
                    ", \"score\": " + part_json(copie.total, sur) +
                    ", \"message\": " + texte_json(texte_general(copie)) + ", \"tests\": [";
    for (size_t q = 0; q < sujet.questions.size(); q++) {
        const note_question& n = copie.questions[q];
        t += std::string(q ? ",\n" : "\n") + "{\"name\": " + texte_json(nom_test(sujet.questions[q])) +
             ", \"points\": " + ecrire_points(n.centiemes) +
             ", \"max_points\": " + ecrire_points(en_centiemes(sujet.questions[q].points)) +
             ", \"message\": " + texte_json(nom_statut(n.statut)) +
             ", \"output\": " + texte_json(detail_question(sujet, copie, q, o)) + "}";
    }
    return t + "\n]}\n";
}

// CodeRunner's template grader (combinator): the fraction, a prologue, and
// a table of one row per question.
std::string coderunner(const sujet_classe& sujet, const note_copie& copie,
                       const options_retour& o) {
    int64_t sur = total_sujet(sujet);
    std::string general = texte_general(copie);
    std::string prologue = "<p>Note : " + ecrire_points(copie.total) + " / " + ecrire_points(sur) +
                           "</p>";
    if (!general.empty()) prologue += "<pre>" + echapper_html(general) + "</pre>";
    // The first row of testresults names the columns, and each following row gives its values in
    // that order.
    std::string t = "{\"fraction\": " + part_json(copie.total, sur) +
                    ", \"prologuehtml\": " + texte_json(prologue) +
                    ", \"testresults\": [[\"iscorrect\", \"Question\", \"Points\", \"Commentaire\"]";
    for (size_t q = 0; q < sujet.questions.size(); q++) {
        const note_question& n = copie.questions[q];
        std::string detail = detail_question(sujet, copie, q, o);
        t += ",\n[" + std::string(n.statut == JUSTE ? "true" : "false") + ", " +
             texte_json(nom_test(sujet.questions[q])) + ", " +
             texte_json(ecrire_points(n.centiemes) + " / " +
                        ecrire_points(en_centiemes(sujet.questions[q].points))) +
             ", " + texte_json(nom_statut(n.statut) + std::string(detail.empty() ? "" : "\n") +
                               detail) +
             "]";
    }
    return t + "\n]}\n";
}

} // namespace

std::string ecrire_plateforme(const std::string& plateforme, const sujet_classe& sujet,
                              const note_copie& copie, const options_retour& o) {
    if (plateforme == "gradescope") return gradescope(sujet, copie, o);
    if (plateforme == "prairielearn") return prairielearn(sujet, copie, o);
    // Any name other than gradescope or prairielearn gets the CodeRunner document.
    return coderunner(sujet, copie, o);
}

const char* fichier_plateforme(const std::string& plateforme) {
    // Gradescope and PrairieLearn both read results.json; any other name gets the CodeRunner file
    // name.
    return plateforme == "coderunner" ? "resultat_coderunner.json" : "results.json";
}
