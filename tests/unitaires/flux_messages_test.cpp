// The streams a caller chooses for the interpreter's messages, banner and
// summary (the web module, algrel-corriger): everything algrel would print
// goes there and nothing to the process's own streams, and the standard
// streams come back once the choice is undone.
#include "aide.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct captures {
    std::string choisi_sortie, choisi_erreurs, processus_sortie, processus_erreurs;
    int statut;
};

// Runs `commandes` with the messages sent to streams in memory.
captures lancer_avec_flux_choisis(const std::string& commandes) {
    std::string prefixe = testing::TempDir() + "algrel-flux-" + std::to_string(getpid());
    std::string entree = prefixe + ".vorn";
    std::string sortie = prefixe + "-sortie.vorn";
    std::ofstream(entree, std::ios::binary) << commandes;
    char *octets_sortie = nullptr, *octets_erreurs = nullptr;
    size_t taille_sortie = 0, taille_erreurs = 0;
    FILE* flux_sortie = open_memstream(&octets_sortie, &taille_sortie);
    FILE* flux_erreurs = open_memstream(&octets_erreurs, &taille_erreurs);
    choisir_flux_messages(flux_erreurs, flux_sortie);
    const char* arguments[] = {"algrel", entree.c_str(), sortie.c_str()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    captures c;
    c.statut = executer_algrel(3, arguments);
    choisir_flux_messages(nullptr, nullptr);
    c.processus_erreurs = testing::internal::GetCapturedStderr();
    c.processus_sortie = testing::internal::GetCapturedStdout();
    std::fclose(flux_sortie);
    std::fclose(flux_erreurs);
    c.choisi_sortie.assign(octets_sortie, taille_sortie);
    c.choisi_erreurs.assign(octets_erreurs, taille_erreurs);
    std::free(octets_sortie);
    std::free(octets_erreurs);
    reinitialiser_interpreteur();
    std::remove(entree.c_str());
    std::remove(sortie.c_str());
    return c;
}

} // namespace

TEST(flux_messages, les_messages_la_banniere_et_le_resume_vont_aux_flux_choisis) {
    // A catalogue error, then a syntax error on the next line: both kinds of message.
    captures c = lancer_avec_flux_choisis("@relation R: a\n@relation R: b\n");
    EXPECT_EQ(c.statut, 1);
    EXPECT_EQ(c.choisi_erreurs, "ERREUR ligne 2 : [200] la relation existe deja\n");
    EXPECT_NE(c.choisi_sortie.find("VORN - Version"), std::string::npos) << c.choisi_sortie;
    EXPECT_EQ(c.processus_sortie, "");
    EXPECT_EQ(c.processus_erreurs, "");

    c = lancer_avec_flux_choisis("@relation R: a\n@print\n");
    EXPECT_NE(c.choisi_erreurs.find("erreur de syntaxe"), std::string::npos) << c.choisi_erreurs;
    EXPECT_NE(c.choisi_sortie.find("Dictionnaire : 1 relation(s)"), std::string::npos);
    EXPECT_EQ(c.processus_sortie + c.processus_erreurs, "");
}

TEST(flux_messages, sans_choix_les_flux_standard_reviennent) {
    lancer_avec_flux_choisis("@relation R: a\n");
    EXPECT_EQ(flux_erreurs(), stderr);
    EXPECT_EQ(flux_sortie(), stdout);
}
