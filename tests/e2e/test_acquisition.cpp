// Recording through the real serial port: lines handled, samples stored and drawn, stop,
// clear, the automatic stop, and lines that are not measurements.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "chart/axes.h"
#include "chart/courbe_reduite.h"
#include "tests/e2e/banc_carte.h"

namespace {

// A one-probe board, greeted, whose value button shows.
struct BancUneSonde : BancCarte {
  SimulateurPty carte;
  explicit BancUneSonde(int sondes = 1) {
    ports->definir({port_de(carte)});
    demarrer();
    const std::string salutation = "Ok\r\n" + std::to_string(sondes) + "\r\n";
    EXPECT_TRUE(carte.ecrire(salutation));
    EXPECT_TRUE(attendre_boutons());
  }
  // Sends one line of board time `t` with the probe at `dixiemes`, and waits until its
  // value shows (every line carries a value of its own).
  bool envoyer(int64_t t, int dixiemes) {
    if (!carte.ecrire_ligne(std::to_string(t) + " " + std::to_string(dixiemes))) return false;
    const QString attendu = QStringLiteral("T = %1 °C").arg(dixiemes / 10.0, 0, 'f', 1);
    return attendre([&] { return texte(1) == attendu; });
  }
  size_t points_dessines() const { return a->ax->courbes().empty() ? 0 : a->ax->courbes()[0]->taille(); }
};

}  // namespace

TEST(Acquisition, EnregistrerArreterEffacer) {
  BancUneSonde banc;
  App& a = *banc.a;
  // Lines before the recording only update the value.
  ASSERT_TRUE(banc.envoyer(90, 150));
  EXPECT_TRUE(banc.temps().empty());
  EXPECT_EQ(banc.horloge(), QStringLiteral("00:00:00"));

  a.acquisition();
  for (int t = 100; t <= 103; ++t) ASSERT_TRUE(banc.envoyer(t, 200 + t));
  EXPECT_EQ(banc.temps(), (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(banc.temperatures(1).back(), 30.3);
  EXPECT_TRUE(banc.temperatures(2).empty());
  EXPECT_EQ(banc.horloge(), QStringLiteral("00:00:03"));
  EXPECT_TRUE(banc.point_visible());
  EXPECT_EQ(banc.points_dessines(), 4u);
  EXPECT_EQ(a.message_etat_acquisition, QStringLiteral("Acquisition en cours..."));

  a.stop_enregistrement();
  EXPECT_FALSE(banc.point_visible());
  ASSERT_TRUE(banc.envoyer(110, 111));
  EXPECT_EQ(banc.temps().size(), 4u);
  EXPECT_EQ(banc.horloge(), QStringLiteral("00:00:03"));

  // Started again without clearing: same origin, the pause counts.
  a.acquisition();
  ASSERT_TRUE(banc.envoyer(120, 112));
  EXPECT_EQ(banc.temps().back(), 20);
  a.stop_enregistrement();

  {
    Repondeur oui(QStringLiteral("Oui"));
    a.effacer_mesures();
  }
  EXPECT_TRUE(banc.temps().empty());
  EXPECT_EQ(banc.horloge(), QStringLiteral("00:00:00"));
  EXPECT_EQ(banc.points_dessines(), 0u);
  a.acquisition();
  ASSERT_TRUE(banc.envoyer(500, 113));
  EXPECT_EQ(banc.temps(), std::vector<int64_t>{0});
}

TEST(Acquisition, SeuleLaDerniereLigneDUnGroupeCompte) {
  BancUneSonde banc;
  banc.a->acquisition();
  ASSERT_TRUE(banc.carte.ecrire("100 201\r\n101 202\r\n102 203\r\n"));
  ASSERT_TRUE(attendre([&] { return banc.texte(1) == QStringLiteral("T = 20.3 °C"); }));
  EXPECT_EQ(banc.temps(), std::vector<int64_t>{0});
  EXPECT_EQ(banc.temperatures(1), std::vector<double>{20.3});
  // A group ending with a blank line is dropped as a whole.
  ASSERT_TRUE(banc.carte.ecrire("103 204\r\n\r\n"));
  laisser_passer(200);
  EXPECT_EQ(banc.texte(1), QStringLiteral("T = 20.3 °C"));
  ASSERT_TRUE(banc.envoyer(104, 205));
  EXPECT_EQ(banc.temps(), (std::vector<int64_t>{0, 2}));
}

TEST(Acquisition, ArretAutomatiqueALaDureeChoisie) {
  BancUneSonde banc;
  App& a = *banc.a;
  banc.sous_verrou([](App& app) { app.valeur_duree_saisie = app.duree_totale = 3; });
  a.acquisition();
  for (int t = 0; t <= 4; ++t) ASSERT_TRUE(banc.envoyer(t, 250 + t));
  EXPECT_EQ(banc.temps(), (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_FALSE(banc.enregistre());
  // The same as a click on "Stop".
  EXPECT_EQ(a.message_etat_acquisition, QStringLiteral("Acquisition arrêtée"));
  EXPECT_TRUE(est_place(a.btn_acquisition_actif));
  EXPECT_TRUE(est_place(a.btn_effacer_actif));
  EXPECT_TRUE(est_place(a.btn_exporter_actif));
  EXPECT_FALSE(banc.point_visible());
  EXPECT_EQ(banc.horloge(), QStringLiteral("00:00:03"));

  // Started again with no longer duration: the next line stops it, unstored.
  a.acquisition();
  EXPECT_EQ(a.message_etat_acquisition, QStringLiteral("Acquisition en cours..."));
  ASSERT_TRUE(banc.envoyer(5, 260));
  EXPECT_FALSE(banc.enregistre());
  EXPECT_EQ(banc.temps().size(), 4u);
  EXPECT_EQ(a.message_etat_acquisition, QStringLiteral("Acquisition arrêtée"));
}

TEST(Acquisition, LignesQuiNeSontPasDesMesures) {
  BancUneSonde banc(2);
  App& a = *banc.a;
  a.acquisition();
  const std::string mauvaises[] = {
      "abc def ghi\r\n",
      "\xff\xfe\x00\x01 \r\n",
      "12 235\r\n",        // one probe missing
      "12.5 235 198\r\n",  // board time not whole
      "12 2x5 198\r\n",    // temperature not a number
      "99999999999999999999 235 198\r\n",
      std::string(20000, '7') + "\r\n",  // over-long
      std::string(3000, ' ') + "\t\r\n",
  };
  for (const std::string& ligne : mauvaises) {
    ASSERT_TRUE(banc.carte.ecrire(ligne));
    laisser_passer(20);
  }
  ASSERT_TRUE(banc.carte.ecrire("20 250 198 77\r\n"));  // a field too many: ignored
  ASSERT_TRUE(attendre([&] { return banc.texte(2) == QStringLiteral("T₂ = 19.8 °C"); }));
  EXPECT_EQ(banc.texte(1), QStringLiteral("T₁ = 25.0 °C"));
  EXPECT_EQ(banc.temps(), std::vector<int64_t>{0});
  EXPECT_TRUE(a.connexion);
  EXPECT_TRUE(banc.sorties->empty());
}

TEST(Acquisition, DelugeDeLignes) {
  // Lines at the port's full rate, all with the same board time so that each handled
  // one is stored: the window keeps up and the series stay parallel.
  BancUneSonde banc;
  App& a = *banc.a;
  a.acquisition();
  std::string deluge;
  for (int i = 0; i < 3000; ++i) deluge += "7 " + std::to_string(100 + i % 500) + "\r\n";
  deluge += "7 999\r\n";
  ASSERT_TRUE(banc.carte.ecrire(deluge, 10000));
  ASSERT_TRUE(attendre([&] { return banc.texte(1) == QStringLiteral("T = 99.9 °C"); }));
  laisser_passer(50);
  const std::vector<int64_t> temps = banc.temps();
  const std::vector<double> temperatures = banc.temperatures(1);
  EXPECT_GE(temps.size(), 1u);
  EXPECT_LE(temps.size(), 3001u);
  EXPECT_EQ(temperatures.size(), temps.size());
  EXPECT_EQ(temperatures.back(), 99.9);
  EXPECT_EQ(banc.points_dessines(), temps.size());
}

TEST(Acquisition, ApresStopRienDeLEnregistrementNeSAffiche) {
  // About 2,000 lines a second, each a second of board time after the one before, so
  // that every handled line is stored and lights the dot: when "Stop" runs, displays the
  // reader computed while recording still wait for the GUI thread.
  BancUneSonde banc;
  App& a = *banc.a;
  struct Deluge {
    std::atomic<bool> fin{false};
    std::thread fil;
    explicit Deluge(SimulateurPty& carte) {
      fil = std::thread([this, &carte] {
        long long t = 100;
        while (!fin) {
          std::string paquet;
          for (int i = 0; i < 4; ++i, ++t) paquet += std::to_string(t) + " " + std::to_string(100 + t % 500) + "\r\n";
          if (!carte.ecrire(paquet, 2000)) return;
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
      });
    }
    ~Deluge() {
      fin = true;
      fil.join();
    }
  } deluge(banc.carte);

  for (int essai = 0; essai < 6; ++essai) {
    SCOPED_TRACE(essai);
    a.acquisition();
    ASSERT_TRUE(attendre([&] { return banc.point_visible(); }));
    laisser_passer(20 + 7 * essai);
    a.stop_enregistrement();
    const QString horloge = banc.horloge();
    const QString valeur = banc.texte(1);
    bool allume = false, horloge_changee = false;
    // The live values go on (so later displays were applied), the recording's do not.
    ASSERT_TRUE(attendre([&] {
      allume = allume || banc.point_visible();
      horloge_changee = horloge_changee || banc.horloge() != horloge;
      return banc.texte(1) != valeur;
    }));
    laisser_passer(50);
    EXPECT_FALSE(allume || banc.point_visible());
    EXPECT_FALSE(horloge_changee || banc.horloge() != horloge);
    EXPECT_EQ(a.message_etat_acquisition, QStringLiteral("Acquisition arrêtée"));
    EXPECT_FALSE(banc.enregistre());
  }
}
