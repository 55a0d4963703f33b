// The board unplugged at every stage of the link, during an export, and a board that
// misbehaves: 10 MB without a line feed, random bytes, a flood of lines.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <random>
#include <set>
#include <thread>

#include "tests/e2e/banc_pannes.h"

namespace {

const QString titre_liaison = QStringLiteral("Problème de connexion");
const QString message_fin = QStringLiteral("La connexion avec le calvimo a été rompue.\nL'application va fermer !");
const QString message_export =
    QStringLiteral("La connexion avec le calvimo a été rompue.\nExportez vos mesures avant de quitter l'application.");

// Runs `ecrire` on a thread of its own until `duree_ms` has passed, while the GUI thread
// runs its event loop and `observer` is called every 20 ms on it.
void pendant(int duree_ms, const std::function<void(const std::atomic<bool>&)>& ecrire,
             const std::function<void()>& observer) {
  std::atomic<bool> fin{false};
  std::thread ecrivain([&] { ecrire(fin); });
  QEventLoop boucle;
  QTimer tic;
  QObject::connect(&tic, &QTimer::timeout, &boucle, observer);
  tic.start(20);
  QTimer::singleShot(duree_ms, &boucle, &QEventLoop::quit);
  boucle.exec();
  fin = true;
  ecrivain.join();
}

}  // namespace

TEST(PannesLiaison, DebrancheeATouteEtape) {
  struct Cas {
    const char* nom;
    const char* avant;  // what the board sent before it was unplugged
    int echantillons;   // samples recorded before
    bool enregistre;    // a recording runs at the unplug
  };
  const Cas cas[] = {
      {"port ouvert, rien recu", "", 0, false},
      {"entre Ok et le nombre", "Calvimo\r\nOk\r\n", 0, false},
      {"au repos apres un enregistrement", nullptr, 3, false},
      {"pendant un enregistrement", nullptr, 3, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    BancPannes banc;
    Repondeur repondeur(QStringLiteral("Ok"));
    if (c.avant) {
      banc.ports->definir({port_de(banc.carte)});
      banc.demarrer();
      ASSERT_TRUE(banc.carte.ecrire(c.avant));
      laisser_passer(100);
    } else {
      ASSERT_TRUE(banc.saluer());
      ASSERT_TRUE(banc.enregistrer(c.echantillons));
      if (!c.enregistre) banc.a->stop_enregistrement();
    }
    banc.carte.debrancher();
    ASSERT_TRUE(attendre([&] { return banc.a->thread_acquisition->isFinished(); }));
    laisser_passer(200);
    // One box, then the exit without samples; with samples the program stays for the export.
    ASSERT_EQ(repondeur.boites.size(), 1u);
    EXPECT_EQ(repondeur.boites[0].titre, titre_liaison);
    EXPECT_EQ(repondeur.boites[0].message, c.echantillons ? message_export : message_fin);
    EXPECT_EQ(*banc.sorties, c.echantillons ? std::vector<int>{} : std::vector<int>{0});
    if (c.echantillons) {
      EXPECT_FALSE(banc.enregistre());
      EXPECT_EQ(banc.nombre_echantillons(), static_cast<size_t>(c.echantillons));
    }
  }
}

TEST(PannesLiaison, DebrancheePendantUnExport) {
  // The board goes while the save dialog is open: the file still holds every sample,
  // and the lost-link box comes once the export is done.
  BancPannes banc;
  ASSERT_TRUE(banc.saluer());
  ASSERT_TRUE(banc.enregistrer(4));
  QTemporaryDir dossier;
  const QString cible = dossier.filePath(QStringLiteral("mesures.csv"));
  Repondeur repondeur(QStringLiteral("Ok"));
  banc.dialogue->reponse = [&] {
    banc.carte.debrancher();
    QThread::msleep(300);  // the reader sees the hang-up meanwhile
    return cible;
  };
  banc.a->exporter_csv();
  QFile fichier(cible);
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(fichier.readAll(), QByteArray("temps;T\r\ns;\xb0"
                                          "C\r\n0;20.0\r\n1;20.1\r\n2;20.2\r\n3;20.3\r\n"));
  ASSERT_TRUE(attendre([&] { return banc.a->thread_acquisition->isFinished(); }));
  laisser_passer(100);
  ASSERT_EQ(repondeur.boites.size(), 1u);
  EXPECT_EQ(repondeur.boites[0].message, message_export);
  EXPECT_TRUE(banc.sorties->empty());
  EXPECT_EQ(contenu(dossier.path()), QStringList{QStringLiteral("mesures.csv")});
}

TEST(PannesLiaison, DixMegaOctetsSansSautDeLigne) {
  BancPannes banc;
  ASSERT_TRUE(banc.saluer());
  banc.a->acquisition();
  ASSERT_TRUE(banc.envoyer(1, 201));
  const long long avant = memoire_processus();
  remise_a_zero_pic();
  const std::string morceau(64 * 1024, '7');
  for (int i = 0; i < 160; ++i) {
    ASSERT_TRUE(banc.carte.ecrire(morceau, 10000));
    QCoreApplication::processEvents();
  }
  // The over-long line is dropped; the next ones are read as usual.
  ASSERT_TRUE(banc.carte.ecrire("\r\n"));
  ASSERT_TRUE(banc.envoyer(2, 202));
  EXPECT_EQ(banc.temps(), (std::vector<int64_t>{0, 1}));
  {
    std::lock_guard<std::mutex> garde(banc.a->verrou_mesures);
    EXPECT_EQ(banc.a->mesure_temperature1.back(), 20.2);
  }
  EXPECT_TRUE(banc.sorties->empty());
  if (!sous_sanitizer) {
    // Far below the 10 MB that went through.
    EXPECT_LT(memoire_processus("VmHWM:") - avant, 4 << 20);
  }
}

TEST(PannesLiaison, CinqSecondesDOctetsAuHasard) {
  // With this seed, a few seconds already show many times the values asserted below.
  BancPannes banc;
  ASSERT_TRUE(banc.saluer());
  const QRegularExpression forme(QStringLiteral("^T = -?[0-9]+\\.[0-9] °C$"));
  std::set<QString> vus;
  bool forme_toujours = true;
  pendant(
      5000,
      [&](const std::atomic<bool>& fin) {
        std::mt19937 alea(20240611);
        std::uniform_int_distribution<int> octet(0, 255), taille(1, 400);
        int n = 0;
        while (!fin) {
          std::string bruit(static_cast<size_t>(taille(alea)), '\0');
          for (char& o : bruit) o = static_cast<char>(octet(alea));
          // Now and then a measurement of its own between the garbage.
          if (++n % 10 == 0) {
            bruit += '\n';
            bruit += std::to_string(n);
            bruit += ' ';
            bruit += std::to_string(n % 1000);
            bruit += "\r\n";
          }
          if (!banc.carte.ecrire(bruit, 2000)) return;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      },
      [&] {
        const QString t = banc.texte(1);
        forme_toujours = forme_toujours && (t == QStringLiteral("T = ..... °C") || forme.match(t).hasMatch());
        vus.insert(t);
      });
  EXPECT_TRUE(forme_toujours);
  EXPECT_GE(vus.size(), 10u);  // the measurements among the garbage were shown
  ASSERT_TRUE(banc.carte.ecrire("\n"));
  EXPECT_TRUE(banc.envoyer(5, 777));
  EXPECT_TRUE(banc.sorties->empty());
  EXPECT_TRUE(banc.a->connexion);
}

TEST(PannesLiaison, DelugeDeMemesDatesPendantUnEnregistrement) {
  // Lines at the serial line's full rate (115200 baud, about 1600 of these a second), all
  // of the same board time, so that the newest line of every read is stored and redrawn,
  // over a series that already holds a long recording's samples.
  BancPannes banc;
  ASSERT_TRUE(banc.saluer());
  banc.a->acquisition();
  ASSERT_TRUE(banc.envoyer(7, 100));
  const long long avant = memoire_processus();
  const size_t deja = 100000;
  {
    std::lock_guard<std::mutex> garde(banc.a->verrou_mesures);
    for (size_t i = 0; i < deja; ++i) {
      banc.a->mesure_temps.push_back(0);
      banc.a->mesure_temperature1.push_back(static_cast<double>(100 + i % 900) / 10);
    }
  }
  QElapsedTimer chrono;
  chrono.start();
  qint64 precedent = 0, ecart_max = 0;
  pendant(
      3000,
      [&](const std::atomic<bool>& fin) {
        int n = 0;
        while (!fin) {
          std::string paquet;
          for (int i = 0; i < 16; ++i, ++n) paquet += "7 " + std::to_string(100 + n % 900) + "\r\n";
          if (!banc.carte.ecrire(paquet, 2000)) return;
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      },
      [&] {
        const qint64 maintenant = chrono.elapsed();
        if (precedent) ecart_max = std::max(ecart_max, maintenant - precedent);
        precedent = maintenant;
      });
  ASSERT_TRUE(banc.envoyer(7, 999));
  laisser_passer(100);
  const size_t n = banc.nombre_echantillons();
  EXPECT_GT(n, deja + 100) << "the flood's lines were stored";
  {
    std::lock_guard<std::mutex> garde(banc.a->verrou_mesures);
    EXPECT_EQ(banc.a->mesure_temperature1.size(), n);
    EXPECT_EQ(banc.a->mesure_temperature1.back(), 99.9);
  }
  // The GUI thread's 20 ms timer kept firing (a generous watchdog, not a measure).
  EXPECT_LT(ecart_max, sous_sanitizer ? 3000 : 500) << n << " samples";
  if (!sous_sanitizer) {
    // The series, the chart's copy and their spare capacity: well under 200 bytes a sample.
    EXPECT_LT(memoire_processus() - avant, 16 * (1 << 20) + 200 * static_cast<long long>(n));
  }
}
