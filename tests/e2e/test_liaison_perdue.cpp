// The board unplugged: without stored samples the program ends after its box; with
// samples it stays up so that they can be exported.
#include <gtest/gtest.h>

#include "board/lecteur_carte.h"
#include "tests/e2e/banc_carte.h"

namespace {

const QString message_fin = QStringLiteral("La connexion avec le calvimo a été rompue.\nL'application va fermer !");
const QString message_export =
    QStringLiteral("La connexion avec le calvimo a été rompue.\nExportez vos mesures avant de quitter l'application.");

}  // namespace

// Each case cuts the link before any sample is stored, whether during the greeting, after it, or
// with the box closed without a reply. The program must show one connection box, exit with status
// 0 and let the acquisition thread finish.
TEST(LiaisonPerdue, SansMesureLaBoitePuisLaSortie) {
  struct Cas {
    const char* nom;
    const char* avant;  // sent before the unplug
    std::optional<QString> reponse;
  };
  const Cas cas[] = {
      {"pendant la salutation", "Calvimo\r\n", QStringLiteral("Ok")},
      {"apres la salutation", "Ok\r\n1\r\n12 235\r\n", QStringLiteral("Ok")},
      {"boite fermee sans clic", "Ok\r\n1\r\n", std::nullopt},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // A fresh board, bench and app for each case, so no exit code or box carries over between
    // cases.
    SimulateurPty carte;
    BancCarte banc;
    banc.ports->definir({port_de(carte)});
    App& a = banc.demarrer();
    Repondeur repondeur(c.reponse);
    ASSERT_TRUE(carte.ecrire(c.avant));
    // Gives the app time to read what was sent before the hang-up.
    laisser_passer(100);
    carte.debrancher();
    // Waits for an exit code to be recorded instead of sleeping a fixed time; exactly one, 0, must
    // be there.
    ASSERT_TRUE(attendre([&] { return !banc.sorties->empty(); }));
    EXPECT_EQ(*banc.sorties, std::vector<int>{0});
    ASSERT_EQ(repondeur.boites.size(), 1u);
    EXPECT_EQ(repondeur.boites[0].titre, QStringLiteral("Problème de connexion"));
    EXPECT_EQ(repondeur.boites[0].message, message_fin);
    EXPECT_EQ(repondeur.boites[0].marge, 20);
    EXPECT_TRUE(attendre([&] { return a.thread_acquisition->isFinished(); }));
  }
}

TEST(LiaisonPerdue, AvecMesuresLeProgrammeResteOuvert) {
  SimulateurPty carte;
  BancCarte banc;
  banc.ports->definir({port_de(carte)});
  App& a = banc.demarrer();
  ASSERT_TRUE(carte.ecrire("Ok\r\n1\r\n"));
  ASSERT_TRUE(banc.attendre_boutons());
  // Acquisition can only start once its button is no longer shown as disabled.
  ASSERT_TRUE(attendre([&] { return !est_place(a.btn_acquisition_desactive); }));
  a.acquisition();
  // Board times 10 and 11 become recorded times 0 and 1, which the checks below expect.
  ASSERT_TRUE(carte.ecrire("10 200\r\n"));
  ASSERT_TRUE(attendre([&] { return banc.temps().size() == 1; }));
  ASSERT_TRUE(carte.ecrire("11 201\r\n"));
  ASSERT_TRUE(attendre([&] { return banc.temps().size() == 2; }));

  // Created only now, so it sees just the box that the unplug raises.
  Repondeur repondeur(QStringLiteral("Ok"));
  carte.debrancher();
  ASSERT_TRUE(attendre([&] { return a.thread_acquisition->isFinished(); }));
  // Lets the box and the stop run on the GUI thread after the reader's thread ends.
  laisser_passer(100);
  ASSERT_EQ(repondeur.boites.size(), 1u);
  EXPECT_EQ(repondeur.boites[0].titre, QStringLiteral("Problème de connexion"));
  EXPECT_EQ(repondeur.boites[0].message, message_export);
  // Stored samples keep the program open so that they can still be exported.
  EXPECT_TRUE(banc.sorties->empty());
  EXPECT_FALSE(a.connexion);
  // Stopped as by "Stop", series and clock kept, "Acquisition" disabled again.
  EXPECT_FALSE(banc.enregistre());
  EXPECT_EQ(banc.temps(), (std::vector<int64_t>{0, 1}));
  // The clock shows the last sample's elapsed time: 11 - 10 = 1 second.
  EXPECT_EQ(banc.horloge(), QStringLiteral("00:00:01"));
  EXPECT_EQ(a.message_etat_acquisition, QStringLiteral("Acquisition arrêtée"));
  EXPECT_TRUE(est_place(a.btn_acquisition_desactive));
  EXPECT_TRUE(est_place(a.btn_effacer_actif));
  EXPECT_TRUE(est_place(a.btn_exporter_actif));
  EXPECT_FALSE(est_place(a.btn_options_desactive));

  // The close question still ends the program.
  Repondeur oui(QStringLiteral("Oui"));
  // The close question, answered "Oui", gives the single exit code 0.
  a.fermer_application();
  EXPECT_EQ(*banc.sorties, std::vector<int>{0});
}
