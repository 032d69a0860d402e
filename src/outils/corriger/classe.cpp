#include "outils/corriger/classe.h"

#include "outils/commun/usage.h"
#include "outils/corriger/classe_ecriture.h"
#include "outils/corriger/classe_plateformes.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// One student's answer, found in COPIES.
struct copie_trouvee {
    std::string id;
    std::string chemin;   // the .vorn file; empty when there is none to read
    std::string probleme; // why it cannot be graded
};

// The path made absolute and cleaned, through the links that exist.
fs::path absolu(const std::string& chemin) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(chemin), ec);
    return ec ? fs::absolute(chemin).lexically_normal() : p;
}

// True when `a` is `b` or lies inside it.
bool dedans(const fs::path& a, const fs::path& b) {
    auto [fin_b, fin_a] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return fin_b == b.end();
}

// The output folder may be neither the subject nor the answers, nor lie in
// them, nor hold them: grading must never write over what it reads.
void verifier_sortie(const options_corriger& o) {
    fs::path sortie = absolu(o.sortie);
    for (const std::string& entree : o.fichiers) {
        fs::path e = absolu(entree);
        if (dedans(sortie, e) || dedans(e, sortie))
            throw erreur_usage{"le dossier de sortie « " + o.sortie + " » ne peut être ni dans « " +
                               entree + " » ni le contenir : rien ne doit y être écrit"};
    }
    std::error_code ec;
    if (fs::exists(o.sortie, ec) && !fs::is_directory(o.sortie, ec))
        throw erreur_usage{"« " + o.sortie + " » existe et n'est pas un dossier"};
}

// The answer held by folder `dossier` of student `id`: its one .vorn file.
copie_trouvee copie_du_dossier(const std::string& id, const std::string& dossier) {
    std::vector<std::string> fichiers = lister_vorn(dossier);
    if (fichiers.size() == 1) return copie_trouvee{id, fichiers[0], ""};
    return copie_trouvee{id, "", fichiers.empty()
                                     ? "aucun fichier .vorn dans la copie"
                                     : "plusieurs fichiers .vorn dans la copie : un seul est lu"};
}

// The answers of COPIES: each .vorn file, and each folder holding one.
std::vector<copie_trouvee> lister_copies(const std::string& dossier) {
    std::error_code ec;
    if (!fs::is_directory(dossier, ec))
        throw erreur_entree{"les copies « " + dossier + " » ne sont pas un dossier"};
    std::map<std::string, copie_trouvee> copies;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        const fs::path& p = it->path();
        copie_trouvee c;
        if (it->is_directory(ec)) {
            c = copie_du_dossier(p.filename().string(), p.string());
        } else if (p.extension() == ".vorn" && it->is_regular_file(ec)) {
            c = copie_trouvee{p.stem().string(), p.string(), ""};
        } else {
            continue;
        }
        if (c.id.empty() || c.id[0] == '.') continue; // hidden files and folders
        if (copies.count(c.id))
            throw erreur_entree{"deux copies portent l'identifiant « " + c.id + " » dans « " +
                                dossier + " »"};
        copies[c.id] = c;
    }
    if (ec) throw erreur_entree{"les copies « " + dossier + " » ne se lisent pas : " +
                                cause_systeme(ec.value())};
    std::vector<copie_trouvee> liste;
    for (auto& [id, c] : copies) liste.push_back(std::move(c));
    return liste;
}

// Grades the answer found, or notes why it cannot be.
note_copie noter(const sujet_classe& sujet, const copie_trouvee& c) {
    std::string texte;
    std::string probleme = c.probleme;
    if (probleme.empty()) {
        try {
            texte = lire_fichier(c.chemin);
        } catch (const erreur_usage& e) {
            probleme = e.message;
        }
    }
    if (probleme.empty()) return noter_copie(sujet, c.id, texte);
    note_copie n;
    n.id = c.id;
    n.probleme = probleme;
    n.questions.resize(sujet.questions.size());
    return n;
}

// Writes `texte` to `chemin`; a failure is an erreur_entree.
void ecrire(const fs::path& chemin, const std::string& texte) {
    FILE* flux = std::fopen(chemin.c_str(), "w");
    if (!flux)
        throw erreur_entree{"impossible d'écrire « " + chemin.string() + " » : " +
                            cause_systeme(errno)};
    bool ecrit = std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size();
    if (std::fclose(flux) != 0 || !ecrit)
        throw erreur_entree{"écriture incomplète de « " + chemin.string() + " »"};
}

// Creates the folder `chemin` and its parents.
void creer_dossier(const fs::path& chemin) {
    std::error_code ec;
    fs::create_directories(chemin, ec);
    if (ec)
        throw erreur_entree{"impossible de créer le dossier « " + chemin.string() + " » : " +
                            cause_systeme(ec.value())};
}

// The platform's submission: the one .vorn file in COPIES or in a folder of it.
copie_trouvee copie_soumise(const std::string& dossier) {
    std::error_code ec;
    if (!fs::is_directory(dossier, ec))
        throw erreur_entree{"la soumission « " + dossier + " » n'est pas un dossier"};
    std::vector<std::string> fichiers = lister_vorn(dossier);
    if (fichiers.empty())
        for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
            if (it->is_directory(ec))
                for (const std::string& f : lister_vorn(it->path().string())) fichiers.push_back(f);
    if (fichiers.size() == 1) return copie_trouvee{fs::path(fichiers[0]).stem().string(),
                                                   fichiers[0], ""};
    return copie_trouvee{"soumission", "",
                         fichiers.empty() ? "aucun fichier .vorn dans la soumission"
                                          : "plusieurs fichiers .vorn dans la soumission : "
                                            "déposez-en un seul"};
}

} // namespace

int corriger_classe(const options_corriger& o) {
    verifier_sortie(o);
    sujet_classe sujet = lire_sujet(o.fichiers[0]);
    options_retour r;
    r.montrer_lignes = o.montrer_lignes;
    r.contre_exemple = o.contre_exemple_classe;
    r.max_lignes = o.max_lignes;
    r.secondes = o.temps_donne ? o.secondes : 2;
    fs::path sortie(o.sortie);
    if (!o.plateforme.empty()) {
        note_copie n = noter(sujet, copie_soumise(o.fichiers[1]));
        std::string doc = ecrire_plateforme(o.plateforme, sujet, n, r);
        creer_dossier(sortie);
        ecrire(sortie / fichier_plateforme(o.plateforme), doc);
        std::printf("%s : %s / %s\n", n.id.c_str(), ecrire_points(n.total).c_str(),
                    ecrire_points(total_sujet(sujet)).c_str());
        return 0;
    }
    std::vector<copie_trouvee> trouvees = lister_copies(o.fichiers[1]);
    std::vector<note_copie> copies;
    std::vector<std::string> retours;
    for (const copie_trouvee& c : trouvees) {
        copies.push_back(noter(sujet, c));
        retours.push_back(ecrire_retour(sujet, copies.back(), r));
    }
    // Everything is known before the first file is written.
    creer_dossier(sortie / "retours");
    ecrire(sortie / "notes.csv", ecrire_notes_csv(sujet, copies));
    ecrire(sortie / "notes.json", ecrire_notes_json(sujet, copies));
    for (size_t i = 0; i < copies.size(); i++)
        ecrire(sortie / "retours" / (copies[i].id + ".txt"), retours[i]);
    int64_t somme = 0;
    for (const note_copie& c : copies) somme += c.total;
    std::printf("%zu copie%s corrigée%s, notes dans %s\n", copies.size(),
                copies.size() > 1 ? "s" : "", copies.size() > 1 ? "s" : "", o.sortie.c_str());
    if (!copies.empty())
        std::printf("moyenne : %s / %s\n",
                    ecrire_points(en_centiemes(static_cast<double>(somme) / 100.0 /
                                               static_cast<double>(copies.size())))
                        .c_str(),
                    ecrire_points(total_sujet(sujet)).c_str());
    return 0;
}
