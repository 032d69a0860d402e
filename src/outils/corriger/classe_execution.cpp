#include "outils/corriger/classe_execution.h"

#include "driver/journal.h"
#include "language/jetons.h"
#include "outils/corriger/lancer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Runs of one answer on one data file at most: an answer of many failing
// statements must not cost a run per statement.
constexpr size_t MAX_RELANCES = 100;

// The keyword of the language for operation type `type`, or null.
const char* mot_operateur(int32_t type) {
    switch (type) {
    case OP_SELECTION:
    case OP_SELECTION_ATTRIBUT: return "WHERE";
    case OP_PROJECTION: return "PROJECT";
    case OP_JOINTURE: return "JOIN";
    case OP_RENOMMAGE: return "RENAME";
    case OP_UNION: return "UNION";
    case OP_DIFFERENCE: return "MINUS";
    default: return nullptr;
    }
}

// The operators behind each relation printed, from the journal of the run
// just made; only the answer's statements (file `fichier`) count.
std::map<std::string, std::set<std::string>> relever_operateurs(const resultat_programme& r,
                                                                int fichier) {
    std::map<std::string, const descripteur*> origine;
    for (const instruction_notee& ins : journal.instructions)
        if (ins.fichier == fichier)
            for (const operation_notee& op : ins.operations)
                if (op.creee) origine[op.resultat] = &op.desc;
    std::map<std::string, std::set<std::string>> operateurs;
    for (const releve_affiche& rel : r.releves) {
        std::set<std::string>& ops = operateurs[rel.nom];
        std::vector<std::string> a_voir{rel.nom};
        std::set<std::string> vus;
        while (!a_voir.empty()) {
            std::string nom = std::move(a_voir.back());
            a_voir.pop_back();
            auto it = origine.find(nom);
            if (!vus.insert(nom).second || it == origine.end()) continue;
            const descripteur& d = *it->second;
            if (const char* mot = mot_operateur(d.type_op)) ops.insert(mot);
            a_voir.push_back(d.source);
            if (d.type_op == OP_JOINTURE || d.type_op == OP_UNION || d.type_op == OP_DIFFERENCE)
                a_voir.push_back(d.param1);
        }
    }
    return operateurs;
}

// The line, from 1, of each position of `debuts` (increasing) in `texte`.
std::vector<int32_t> lignes_de(const std::string& texte, const std::vector<size_t>& debuts) {
    std::vector<int32_t> lignes;
    int32_t ligne = 1;
    size_t pos = 0;
    for (size_t d : debuts) {
        ligne += static_cast<int32_t>(std::count(texte.begin() + static_cast<long>(pos),
                                                 texte.begin() + static_cast<long>(d), '\n'));
        pos = d;
        lignes.push_back(ligne);
    }
    return lignes;
}

// The statement the error of the last run lies in, among those not yet cut
// (`coupees`); -1 when none. `decalage` is the number of lines before the answer.
long trouver_fautive(const std::vector<int32_t>& lignes, const std::vector<bool>& coupees,
                     const erreur_notee& e, int fichier, int32_t decalage) {
    int32_t ligne = e.ligne - decalage;
    bool exacte = false;
    // The statement the run was in when it stopped gives the line of its
    // keyword; a run of @data statements gives only its first line.
    for (const instruction_notee& ins : journal.instructions)
        if (ins.interrompue && ins.fichier == fichier && ins.nb_instructions == 1) {
            ligne = ins.ligne - decalage;
            exacte = true;
        }
    long trouvee = -1;
    for (size_t i = 0; i < lignes.size(); i++) {
        int32_t l = lignes[i];
        if (l > ligne) break;
        if (coupees[i] || (exacte && l != ligne)) continue;
        trouvee = static_cast<long>(i);
        if (exacte) break;
    }
    return trouvee;
}

// The bytes [debut, fin) of `texte` on one line, blanks trimmed.
std::string sur_une_ligne(const std::string& texte, size_t debut, size_t fin) {
    std::string s = texte.substr(debut, fin - debut);
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool lettre_de_nom(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names (words of letters, digits and underscores) of a statement.
std::vector<std::string> mots(const std::string& instruction) {
    std::vector<std::string> noms;
    for (size_t i = 0; i < instruction.size();) {
        if (!lettre_de_nom(instruction[i])) {
            i++;
            continue;
        }
        size_t j = i;
        while (j < instruction.size() && lettre_de_nom(instruction[j])) j++;
        noms.push_back(instruction.substr(i, j - i));
        i = j;
    }
    return noms;
}

// The name an @let statement defines, or "".
std::string nom_defini(const std::string& instruction) {
    if (instruction.compare(0, 5, "@let ") != 0) return "";
    std::vector<std::string> noms = mots(instruction.substr(5));
    return noms.empty() ? "" : noms.front();
}

} // namespace

std::vector<size_t> debuts_instructions(const std::string& texte) {
    static const char* const MOTS[] = {"@relation ", "@data ", "@let ", "@print"};
    std::vector<size_t> debuts;
    if (!texte.empty() && texte.find_first_not_of(" \t\r\n") < texte.find('@'))
        debuts.push_back(0); // text before the first keyword: a statement of its own
    for (size_t pos = texte.find('@'); pos != std::string::npos; pos = texte.find('@', pos + 1))
        for (const char* mot : MOTS)
            if (texte.compare(pos, std::strlen(mot), mot) == 0) {
                debuts.push_back(pos);
                break;
            }
    return debuts;
}

execution_copie executer_copie(const fichier_donnees& d, const std::string& reponse) {
    execution_copie ex;
    ex.texte = reponse;
    bool avec = !d.nom.empty();
    int fichier = avec ? 1 : 0;
    int32_t decalage = avec ? static_cast<int32_t>(std::count(d.texte.begin(), d.texte.end(), '\n'))
                            : 0;
    std::vector<size_t> debuts = debuts_instructions(reponse);
    std::vector<int32_t> lignes = lignes_de(reponse, debuts);
    std::vector<bool> coupees(debuts.size(), false);
    std::set<std::string> retires; // the relations of the @let statements cut out
    size_t essais = std::min(debuts.size(), MAX_RELANCES);
    for (size_t essai = 0; essai <= essais; essai++) {
        ex.resultat = lancer_programme(d.texte, avec, ex.texte);
        if (!ex.resultat.erreur) break;
        erreur_notee e = *ex.resultat.erreur;
        long i = essai == essais ? -1 : trouver_fautive(lignes, coupees, e, fichier, decalage);
        e.ligne = std::max<int32_t>(e.ligne - decalage, 0);
        if (i < 0) {
            ex.abandon = essai == MAX_RELANCES;
            ex.erreurs.push_back(erreur_copie{e, "", "", ex.resultat.explication_erreur});
            break;
        }
        size_t debut = debuts[static_cast<size_t>(i)];
        size_t fin = static_cast<size_t>(i) + 1 < debuts.size() ? debuts[static_cast<size_t>(i) + 1]
                                                                : ex.texte.size();
        erreur_copie ec{e, sur_une_ligne(ex.texte, debut, fin), "", ex.resultat.explication_erreur};
        std::vector<std::string> noms = mots(ec.instruction);
        for (const std::string& n : noms)
            if (n != nom_defini(ec.instruction) && retires.count(n)) {
                ec.cause = n;
                break;
            }
        if (std::string n = nom_defini(ec.instruction); !n.empty()) retires.insert(n);
        ex.erreurs.push_back(std::move(ec));
        for (size_t k = debut; k < fin; k++)
            if (ex.texte[k] != '\n') ex.texte[k] = ' ';
        coupees[static_cast<size_t>(i)] = true;
    }
    ex.operateurs = relever_operateurs(ex.resultat, fichier);
    return ex;
}
