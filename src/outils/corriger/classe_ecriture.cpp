/*
 * Turns graded answers into text: a CSV marks table, a JSON record of the whole grading, and each
 * student's French feedback. ecrire_retour builds the feedback question by question through
 * ecrire_question. For a wrong answer, ecrire_question describes the gaps on shown data files
 * through ecrire_ecart and may add a counter-example from ecrire_contre_exemple. Hidden data files
 * are only reported as differing, never named or listed in the feedback. reference_pour blanks all
 * other @print statements so that a counter-example concerns one relation. Every point value is
 * written by ecrire_points from hundredths.
 */
#include "outils/corriger/classe_ecriture.h"

#include "outils/commun/json.h"
#include "outils/corriger/classe_execution.h"
#include "outils/corriger/contre_exemple.h"
#include "outils/corriger/rapport.h"

namespace {

// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string champ_csv(const std::string& s) {
    // A field with none of these characters passes unchanged. Otherwise each quote is doubled and
    // the whole field is wrapped, so a"b,c becomes "a""b,c".
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string t = "\"";
    for (char c : s) t += c == '"' ? std::string("\"\"") : std::string(1, c);
    return t + "\"";
}

// The reference text with only the @print statements of `nom` kept, so that
// a counter-example is about that relation alone.
std::string reference_pour(const std::string& reference, const std::string& nom) {
    std::string texte = reference;
    // Each offset is where a statement starts; a statement runs to the next start or to the end of
    // the text.
    std::vector<size_t> debuts = debuts_instructions(texte);
    for (size_t i = 0; i < debuts.size(); i++) {
        if (texte.compare(debuts[i], 6, "@print") != 0) continue;
        size_t fin = i + 1 < debuts.size() ? debuts[i + 1] : texte.size();
        // p is the first non-blank character after "@print", and q ends the printed name at a
        // colon or blank. The statement is kept only when that name is exactly nom.
        size_t p = texte.find_first_not_of(" \t\r\n", debuts[i] + 6);
        size_t q = texte.find_first_of(": \t\r\n", p == std::string::npos ? fin : p);
        if (p != std::string::npos && p < fin && texte.compare(p, q - p, nom) == 0 &&
            q - p == nom.size())
            continue;
        // Every other print is overwritten with spaces, but its newlines are kept. This way the
        // remaining statements keep their offsets and line numbers.
        for (size_t k = debuts[i]; k < fin; k++)
            if (texte[k] != '\n') texte[k] = ' ';
    }
    return texte;
}

// The rows of one kind, at most `max` of them, indented.
std::string ecrire_lignes(const std::vector<std::vector<std::string>>& lignes,
                          const std::string& titre, long max) {
    if (lignes.empty()) return "";
    std::string t = "    " + titre + " :\n";
    // With 15 rows and max 10, ten rows are listed, followed by "... et 5 de plus".
    size_t montrees = std::min(lignes.size(), static_cast<size_t>(max));
    for (size_t i = 0; i < montrees; i++) t += "      " + joindre(lignes[i]) + "\n";
    if (montrees < lignes.size())
        t += "      ... et " + std::to_string(lignes.size() - montrees) + " de plus\n";
    return t;
}

// What differs on one shown data file.
std::string ecrire_ecart(const fichier_donnees& f, const comparaison_relation& c,
                         const options_retour& o) {
    // A file without a name gets only the indentation, with no "sur" prefix.
    std::string sur = f.nom.empty() ? "  " : "  sur " + f.nom + " : ";
    // When the attribute sets differ, the line gives only the expected and obtained attribute
    // lists, with no row counts or rows.
    if (!c.attributs_manquants.empty() || !c.attributs_en_trop.empty()) {
        std::string t = sur + "attributs attendus " + joindre(c.attributs_attendus) +
                        ", obtenus " + joindre(c.attributs_obtenus) + "\n";
        return t;
    }
    std::string t = sur;
    if (!c.manquantes.empty())
        t += compter(c.manquantes.size(), "ligne manquante", "lignes manquantes");
    // The separator appears only when both counts are present, as in "2 lignes manquantes, 1 ligne
    // en trop".
    if (!c.manquantes.empty() && !c.en_trop.empty()) t += ", ";
    if (!c.en_trop.empty()) t += compter(c.en_trop.size(), "ligne en trop", "lignes en trop");
    t += "\n";
    if (o.montrer_lignes) {
        t += ecrire_lignes(c.manquantes, "manquantes", o.max_lignes);
        t += ecrire_lignes(c.en_trop, "en trop", o.max_lignes);
    }
    return t;
}

// The counter-example for question `q` on the first shown data file where it differs.
std::string ecrire_contre_exemple(const sujet_classe& sujet, const note_copie& copie, size_t q,
                                  const options_retour& o) {
    const note_question& n = copie.questions[q];
    for (const question_sur_donnees& d : n.details) {
        const fichier_donnees& f = sujet.donnees[d.donnees];
        // Hidden and unnamed files are skipped so the example can name a shown file. Only the
        // first differing shown file is tried: if no example is found there, the function gives up
        // without trying the next one.
        if (f.cache || f.nom.empty() || d.comparaison.statut != DIFFERENTE) continue;
        // The search runs the data file's text against the filtered reference and the answer's
        // texte_relance, within o.secondes.
        contre_exemple ce = chercher_contre_exemple(
            f.texte, reference_pour(sujet.reference, sujet.questions[q].relation),
            copie.texte_relance, o.secondes);
        if (!ce.trouve) return "";
        std::string t = "  contre-exemple, tiré de " + f.nom + " (" +
                        compter(static_cast<size_t>(ce.nb_donnees), "ligne @data", "lignes @data") +
                        (ce.interrompu ? ", peut-être pas minimal" : "") + ") :\n";
        for (const instruction_donnees& i : decouper_instructions(ce.texte))
            t += "    " + i.texte + "\n";
        const std::string& nom = sujet.questions[q].relation;
        t += "  sur ces données, la référence affiche :\n";
        if (const releve_affiche* r = trouver_releve(ce.reference, nom))
            t += ecrire_listing(*r, "    ", o.max_lignes);
        t += "  et la copie :\n";
        // The answer's listing is found by nom_obtenu, the name the answer actually printed, which
        // can differ from the expected relation name. The last match wins, and "rien" is written
        // when there is none.
        const releve_affiche* r = nullptr;
        for (const releve_affiche& x : ce.reponse.releves)
            if (x.nom == n.nom_obtenu) r = &x;
        t += r ? ecrire_listing(*r, "    ", o.max_lignes) : "    rien\n";
        return t;
    }
    return "";
}

} // namespace

const char* nom_statut(statut_question s) {
    // Any status other than JUSTE and FAUSSE reads "absente".
    return s == JUSTE ? "juste" : s == FAUSSE ? "fausse" : "absente";
}

std::string expliquer_erreur(const erreur_copie& e) {
    std::string t = texte_erreur(e.erreur);
    // Only what the explanation says of the answer: its file names and lines
    // would name the data files, some of which stay hidden.
    if (const auto& x = e.explication_erreur) {
        t += "\n    " + x->texte;
        if (!x->suggestion.empty()) t += "\n    Suggestion : " + x->suggestion;
    }
    return t;
}

std::string ecrire_notes_csv(const sujet_classe& sujet, const std::vector<note_copie>& copies) {
    std::string t = "etudiant";
    // The header has one column per question, named by its relation, as in
    // "etudiant,R1,R2,total,sur".
    for (const question_bareme& q : sujet.questions) (t += ',') += q.relation;
    t += ",total,sur\n";
    std::string sur = ecrire_points(total_sujet(sujet));
    for (const note_copie& c : copies) {
        // Only the id goes through champ_csv; the values from ecrire_points are written as they
        // come.
        t += champ_csv(c.id);
        // A row lines up with the header only when the copy holds one note per subject question.
        for (const note_question& n : c.questions) (t += ',') += ecrire_points(n.centiemes);
        (((t += ',') += ecrire_points(c.total)) += ',') += sur + "\n";
    }
    return t;
}

std::string ecrire_notes_json(const sujet_classe& sujet, const std::vector<note_copie>& copies) {
    // The JSON is built by concatenation: strings go through texte_json, while numbers and
    // booleans are written bare.
    std::string t = "{\"sur\": " + ecrire_points(total_sujet(sujet)) + ", \"questions\": [";
    for (size_t i = 0; i < sujet.questions.size(); i++) {
        const question_bareme& q = sujet.questions[i];
        t += std::string(i ? ", " : "") + "{\"relation\": " + texte_json(q.relation) +
             ", \"titre\": " + texte_json(q.titre) +
             ", \"points\": " + ecrire_points(en_centiemes(q.points)) + "}";
    }
    t += "], \"donnees\": [";
    for (size_t i = 0; i < sujet.donnees.size(); i++)
        t += std::string(i ? ", " : "") + "{\"nom\": " + texte_json(sujet.donnees[i].nom) +
             ", \"cache\": " + (sujet.donnees[i].cache ? "true" : "false") + "}";
    t += "], \"etudiants\": [";
    for (size_t k = 0; k < copies.size(); k++) {
        const note_copie& c = copies[k];
        // Students are separated by ",\n" so each starts a new line; the closing "\n]}\n" ends the
        // last one.
        t += std::string(k ? ",\n" : "\n") + "{\"id\": " + texte_json(c.id) +
             ", \"total\": " + ecrire_points(c.total) + ", \"probleme\": " +
             (c.probleme.empty() ? "null" : texte_json(c.probleme)) + ", \"questions\": [";
        for (size_t i = 0; i < c.questions.size(); i++) {
            const note_question& n = c.questions[i];
            // A student's i-th note is labelled with the subject's i-th question, so notes are
            // read in subject order.
            t += std::string(i ? ", " : "") + "{\"relation\": " +
                 texte_json(sujet.questions[i].relation) + ", \"statut\": \"" +
                 nom_statut(n.statut) + "\", \"points\": " + ecrire_points(n.centiemes) +
                 ", \"sur\": " + ecrire_points(en_centiemes(sujet.questions[i].points)) +
                 ", \"nom_obtenu\": " + (n.nom_obtenu.empty() ? "null" : texte_json(n.nom_obtenu)) +
                 ", \"remarques\": " + liste_json(n.remarques) + ", \"donnees\": [";
            for (size_t j = 0; j < n.details.size(); j++) {
                const comparaison_relation& cr = n.details[j].comparaison;
                // Any status other than IDENTIQUE and ABSENTE is written as "different".
                const char* st = cr.statut == IDENTIQUE  ? "identique"
                                 : cr.statut == ABSENTE ? "absente"
                                                        : "different";
                // Every data file is named here, hidden or not, together with its cache flag from
                // the "donnees" array.
                t += std::string(j ? ", " : "") + "{\"fichier\": " +
                     texte_json(sujet.donnees[n.details[j].donnees].nom) + ", \"statut\": \"" +
                     st + "\", \"attributs_obtenus\": " + liste_json(cr.attributs_obtenus) +
                     ", \"nb_manquantes\": " + std::to_string(cr.manquantes.size()) +
                     ", \"nb_en_trop\": " + std::to_string(cr.en_trop.size()) + "}";
            }
            t += "]}";
        }
        t += "], \"erreurs\": [";
        for (size_t i = 0; i < c.erreurs.size(); i++) {
            const erreur_copie& e = c.erreurs[i];
            t += std::string(i ? ", " : "") + "{\"ligne\": " + std::to_string(e.erreur.ligne) +
                 ", \"code\": " + std::to_string(e.erreur.code) +
                 ", \"message\": " + texte_json(e.erreur.message) +
                 ", \"instruction\": " + texte_json(e.instruction) +
                 ", \"cause\": " + (e.cause.empty() ? "null" : texte_json(e.cause)) + "}";
        }
        t += "]}";
    }
    return t + "\n]}\n";
}

std::string ecrire_question(const sujet_classe& sujet, const note_copie& copie, size_t q,
                            const options_retour& o) {
    const question_bareme& qb = sujet.questions[q];
    const note_question& n = copie.questions[q];
    std::string t = "Question " + std::to_string(q + 1) + " (" + qb.relation + ")" +
                    (qb.titre.empty() ? "" : " « " + qb.titre + " »") + " : " +
                    nom_statut(n.statut) + ", " + ecrire_points(n.centiemes) + " / " +
                    ecrire_points(en_centiemes(qb.points)) + "\n";
    // For an absent question, the "not printed" line is left out when the copy has a problem or a
    // remark already explains the absence.
    if (n.statut == ABSENTE_Q) {
        // A remark (a name that differs by case) says more than this line.
        if (copie.probleme.empty() && n.remarques.empty())
            t += "  la copie n'affiche pas la relation " + qb.relation + "\n";
    } else if (n.statut == FAUSSE) {
        // Hidden files that differ only set a flag and are never detailed; each shown file that
        // differs gets its own ecrire_ecart line.
        bool cachee_differente = false, montree_differente = false;
        for (const question_sur_donnees& d : n.details) {
            const fichier_donnees& f = sujet.donnees[d.donnees];
            if (d.comparaison.statut == IDENTIQUE) continue;
            if (f.cache) {
                cachee_differente = true;
                continue;
            }
            montree_differente = true;
            t += ecrire_ecart(f, d.comparaison, o);
        }
        // When only hidden files differ, the message says the answer is right on the given data
        // but the query must hold for all data.
        if (cachee_differente)
            t += montree_differente
                     ? "  le résultat diffère aussi sur des données cachées\n"
                     : "  juste sur les données fournies, mais le résultat diffère sur des "
                       "données cachées : la requête doit valoir pour toutes les données\n";
        // A counter-example is sought only when a shown file differs, since the search draws from
        // shown files only.
        if (o.contre_exemple && montree_differente) t += ecrire_contre_exemple(sujet, copie, q, o);
    }
    for (const std::string& r : n.remarques) t += "  remarque : " + r + "\n";
    return t;
}

std::string ecrire_retour(const sujet_classe& sujet, const note_copie& copie,
                          const options_retour& o) {
    std::string t = "Correction de " + copie.id + " : " + ecrire_points(copie.total) + " / " +
                    ecrire_points(total_sujet(sujet)) + "\n";
    if (!copie.probleme.empty()) t += copie.probleme + "\n";
    t += "\n";
    for (size_t q = 0; q < sujet.questions.size(); q++) t += ecrire_question(sujet, copie, q, o);
    if (!copie.erreurs.empty()) {
        // Errors with a cause are statements also removed because a relation they used no longer
        // exists after an earlier removal.
        t += "\nErreurs (chaque instruction en erreur a été retirée, puis la copie relancée) :\n";
        for (size_t i = 0; i < copie.erreurs.size(); i++) {
            const erreur_copie& e = copie.erreurs[i];
            if (!e.cause.empty()) {
                t += "  ligne " + std::to_string(e.erreur.ligne) + " : retirée aussi, car " +
                     e.cause + " n'existe plus : " + e.instruction + "\n";
                continue;
            }
            // Only the error at index 0 gets the full explanation from expliquer_erreur; later
            // errors get just the text of texte_erreur.
            t += "  " + (i == 0 ? expliquer_erreur(e) : texte_erreur(e.erreur)) + "\n";
            if (!e.instruction.empty()) t += "    instruction retirée : " + e.instruction + "\n";
        }
        if (copie.abandon)
            t += "  Trop d'instructions en erreur : la copie n'a plus été relancée ensuite.\n";
    }
    return t;
}
