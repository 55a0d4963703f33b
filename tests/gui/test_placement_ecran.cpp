// Where the X server puts the program's windows, measured by the window probe under Xvfb,
// with and without a window manager: on screens that hold the main window at its usual size
// with its frame it stays centred and unchanged; where only the frame does not fit it moves;
// on smaller screens (common laptops, or a display scaling above 1) it fits the screen with
// its dashboard and status strip. Every other window lies on the screen with its frame, and
// a box sits over the middle of its master window.
#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

namespace {

struct Fenetre {
  QRect client;
  QRect cadre;
};

struct Mesure {
  QMap<QString, std::vector<std::vector<int>>> lignes;  // name -> each line's numbers
  QMap<QString, Fenetre> fenetres;                      // the "fen" lines
  QString erreurs;

  QRect rect(const QString& nom, size_t i = 0) const {
    const auto it = lignes.find(nom);
    if (it == lignes.end() || it->size() <= i || (*it)[i].size() < 4) return {};
    const std::vector<int>& n = (*it)[i];
    return {n[0], n[1], n[2], n[3]};
  }
};

// Runs the probe on a fresh Xvfb screen of `ecran` ("1920x1080") at the display scaling
// `facteur`; nothing when it failed (the reason in `erreurs`).
std::optional<Mesure> sonder(const QString& ecran, const QString& facteur, const QStringList& arguments,
                             QString& erreurs) {
  const QString xvfb_run = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  if (xvfb_run.isEmpty()) {
    erreurs = QStringLiteral("xvfb-run manque : tools/installer_dependances.sh installe xvfb");
    return std::nullopt;
  }
  QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
  environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environnement.insert(QStringLiteral("QT_SCALE_FACTOR"), facteur);
  environnement.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
  // Two xvfb-run started together may pick the same display: the later one then fails
  // to start its server, and trying again picks another.
  for (int essai = 0; essai < 3; ++essai) {
    QProcess sonde;
    sonde.setProcessEnvironment(environnement);
    sonde.start(xvfb_run,
                QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 %1x24").arg(ecran),
                            QStringLiteral(CALVIMO_SONDE_FENETRE)} +
                    arguments);
    if (!sonde.waitForFinished(90000)) {
      sonde.kill();
      sonde.waitForFinished();
      erreurs = QStringLiteral("la sonde ne s'est pas terminée");
      return std::nullopt;
    }
    erreurs = QString::fromUtf8(sonde.readAllStandardError());
    if (sonde.exitStatus() == QProcess::NormalExit && sonde.exitCode() == 0) {
      Mesure m;
      m.erreurs = erreurs;
      for (const QString& ligne : QString::fromUtf8(sonde.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        QStringList mots = ligne.split(' ', Qt::SkipEmptyParts);
        const QString nom = mots.takeFirst();
        if (nom == QLatin1String("fen") && mots.size() == 9) {
          const auto n = [&mots](int i) { return mots[i].toInt(); };
          m.fenetres[mots[0]] = {QRect(n(1), n(2), n(3), n(4)), QRect(n(5), n(6), n(7), n(8))};
          continue;
        }
        std::vector<int> nombres;
        for (const QString& mot : mots) nombres.push_back(mot.toInt());
        m.lignes[nom].push_back(nombres);
      }
      return m;
    }
    if (!erreurs.contains(QStringLiteral("Xvfb failed to start"))) return std::nullopt;
  }
  return std::nullopt;
}

std::string texte(const QRect& r) {
  return QString::asprintf("%dx%d%+d%+d", r.width(), r.height(), r.x(), r.y()).toStdString();
}

// The probe turns logical pixels into screen pixels with its own rounding, which may
// differ by one from the toolkit's at a fractional scaling.
bool contient(const QRect& grand, const QRect& petit) {
  return grand.adjusted(-1, -1, 1, 1).contains(petit);
}

bool proche(int a, int b) {
  return std::abs(a - b) <= 1;
}

QRect ecran_de(const char* ecran) {
  const QStringList cotes = QString::fromLatin1(ecran).split('x');
  return {0, 0, cotes[0].toInt(), cotes[1].toInt()};
}

struct CasEcran {
  const char* ecran;
  const char* facteur;
  bool wm;
  // The client area where the screen holds 1024 by 768 logical pixels with the frame; empty
  // where the window shrinks to the screen. With a window manager, the frame's corner there
  // (the window moved up only as far as its frame needs).
  QRect attendu;
  // False where the area is narrower than the dashboard itself (926 logical pixels): its
  // outer buttons then pass the window's sides, the window still does not pass the screen's.
  bool tableau_entier = true;
};

void PrintTo(const CasEcran& c, std::ostream* sortie) {
  *sortie << c.ecran << " x" << c.facteur << (c.wm ? " openbox" : "");
}

class FenetreSurEcran : public ::testing::TestWithParam<CasEcran> {};

}  // namespace

TEST_P(FenetreSurEcran, EntiereAvecTableauDeBordEtBandeau) {
  const CasEcran& c = GetParam();
  QString erreurs;
  QStringList arguments{QStringLiteral("--fenetres")};
  if (c.wm) arguments << QStringLiteral("--wm");
  const std::optional<Mesure> m =
      sonder(QString::fromLatin1(c.ecran), QString::fromLatin1(c.facteur), arguments, erreurs);
  ASSERT_TRUE(m) << erreurs.toStdString();
  const QRect ecran = ecran_de(c.ecran);
  const QRect fenetre = m->rect(QStringLiteral("fenetre"));
  const QRect cadre = m->rect(QStringLiteral("cadre"));
  const QRect minimum = m->rect(QStringLiteral("minimum"));
  const double ratio = QString::fromLatin1(c.facteur).toDouble();

  // The whole window, frame included, is on the screen.
  EXPECT_TRUE(ecran.contains(cadre)) << texte(cadre);
  EXPECT_TRUE(cadre.contains(fenetre)) << texte(fenetre);
  if (!c.attendu.isEmpty()) {
    // Unchanged: 1024 by 768 logical pixels, centred, and no smaller.
    if (c.wm) {
      EXPECT_EQ(fenetre.size(), c.attendu.size()) << texte(fenetre);
      EXPECT_EQ(cadre.topLeft(), QPoint(c.attendu.x(), std::min(c.attendu.y(), ecran.height() - cadre.height())))
          << texte(cadre);
    } else {
      EXPECT_EQ(texte(fenetre), texte(c.attendu));
    }
    EXPECT_EQ(minimum.size(), c.attendu.size());
  } else {
    // Shrunk: on the short side it spans the screen but for its frame and the rounding of
    // its scaling, and it can be made no smaller than it starts.
    EXPECT_TRUE(proche(minimum.width(), fenetre.width()) && proche(minimum.height(), fenetre.height()))
        << texte(minimum);
    const int jeu = static_cast<int>(2 * ratio + 0.5) + (c.wm ? 30 : 0);
    EXPECT_TRUE(fenetre.width() >= 1024 * ratio || fenetre.width() >= ecran.width() - jeu) << texte(fenetre);
    EXPECT_TRUE(fenetre.height() >= 768 * ratio || fenetre.height() >= ecran.height() - jeu) << texte(fenetre);
  }

  // The status strip, down to its bottom row, is inside the window, so on the screen.
  const QRect bandeau = m->rect(QStringLiteral("bandeau"));
  EXPECT_TRUE(contient(fenetre, bandeau)) << texte(bandeau);
  EXPECT_TRUE(proche(bandeau.bottom(), fenetre.bottom())) << texte(bandeau);

  // Every other window, frame included, is on the screen.
  for (const char* nom : {"attente", "agrandi", "quitter", "effacer", "echec", "perdue", "options", "saisie",
                          "information", "couleur", "enregistrer"}) {
    const auto it = m->fenetres.find(QString::fromLatin1(nom));
    ASSERT_NE(it, m->fenetres.end()) << nom;
    EXPECT_TRUE(ecran.contains(it->cadre)) << nom << " " << texte(it->cadre);
    EXPECT_TRUE(it->cadre.contains(it->client)) << nom << " " << texte(it->client);
  }
  // The settings dialog keeps its size where the screen holds it with its frame, and its
  // bottom buttons in any case.
  const Fenetre options = m->fenetres.value(QStringLiteral("options"));
  if (ecran.height() >= 510 * ratio + 40) {
    EXPECT_TRUE(proche(options.client.width(), qRound(650 * ratio)) &&
                proche(options.client.height(), qRound(510 * ratio)))
        << texte(options.client);
  }
  const auto boutons_options = m->lignes.value(QStringLiteral("bouton_options"));
  EXPECT_EQ(boutons_options.size(), 3u);
  for (size_t i = 0; i < boutons_options.size(); ++i) {
    const QRect b = m->rect(QStringLiteral("bouton_options"), i);
    EXPECT_TRUE(contient(options.client, b)) << texte(b) << " dans " << texte(options.client);
  }
  if (!c.tableau_entier) return;

  // So are the dashboard, its value frame and every button, at the size its picture and
  // caption ask for.
  EXPECT_GE(bandeau.height(), static_cast<int>(30 * ratio));
  const QRect tableau = m->rect(QStringLiteral("tableau"));
  EXPECT_TRUE(contient(fenetre, tableau)) << texte(tableau);
  EXPECT_LT(tableau.bottom(), bandeau.top() + 1);
  const QRect valeurs = m->rect(QStringLiteral("valeurs"));
  EXPECT_TRUE(contient(tableau, valeurs)) << texte(valeurs);
  EXPECT_TRUE(proche(valeurs.width(), qRound(366 * ratio)) && proche(valeurs.height(), qRound(100 * ratio)))
      << texte(valeurs);
  const auto boutons = m->lignes.value(QStringLiteral("bouton"));
  EXPECT_EQ(boutons.size(), 7u);
  for (size_t i = 0; i < boutons.size(); ++i) {
    const QRect b = m->rect(QStringLiteral("bouton"), i);
    EXPECT_TRUE(contient(tableau, b)) << texte(b);
    EXPECT_GE(b.width() + 1, boutons[i][4]) << texte(b);
    EXPECT_GE(b.height() + 1, boutons[i][5]) << texte(b);
    EXPECT_FALSE(b.intersects(valeurs)) << texte(b);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ecrans, FenetreSurEcran,
    ::testing::Values(CasEcran{"1920x1080", "1", false, {448, 156, 1024, 768}},
                      CasEcran{"1920x1080", "1", true, {448, 156, 1024, 768}},
                      CasEcran{"1920x1080", "1.25", false, {320, 60, 1280, 960}},
                      CasEcran{"1920x1080", "1.25", true, {320, 60, 1280, 960}},
                      CasEcran{"1920x1080", "1.5", false, {}}, CasEcran{"1920x1080", "1.5", true, {}},
                      CasEcran{"1920x1080", "2", false, {}}, CasEcran{"1920x1080", "2", true, {}},
                      CasEcran{"1366x768", "1", false, {171, 0, 1024, 768}}, CasEcran{"1366x768", "1", true, {}},
                      CasEcran{"1280x800", "1", false, {128, 16, 1024, 768}},
                      CasEcran{"1280x800", "1", true, {128, 16, 1024, 768}},
                      CasEcran{"1024x768", "1", false, {0, 0, 1024, 768}}, CasEcran{"1024x768", "1", true, {}},
                      CasEcran{"1366x768", "1.25", false, {}}, CasEcran{"1366x768", "1.25", true, {}},
                      CasEcran{"1366x768", "1.5", false, {}, false}, CasEcran{"1366x768", "1.5", true, {}, false},
                      CasEcran{"1280x800", "1.25", false, {}}, CasEcran{"1280x800", "1.25", true, {}}),
    [](const ::testing::TestParamInfo<CasEcran>& info) {
      std::string nom = std::string(info.param.ecran) + "_" + info.param.facteur + (info.param.wm ? "_wm" : "");
      for (char& car : nom)
        if (car == '.') car = '_';
      return nom;
    });

namespace {

struct CasBoite {
  const char* boite;
  const char* facteur;
  bool wm;
  const char* ecran = "1920x1080";
};

void PrintTo(const CasBoite& c, std::ostream* sortie) {
  *sortie << c.boite << " " << c.ecran << " x" << c.facteur << (c.wm ? " openbox" : "");
}

class BoiteSurMaitre : public ::testing::TestWithParam<CasBoite> {};

}  // namespace

TEST_P(BoiteSurMaitre, CentreeAuPixelPres) {
  const CasBoite& c = GetParam();
  QStringList arguments{QStringLiteral("--boite"), QString::fromLatin1(c.boite)};
  if (c.wm) arguments << QStringLiteral("--wm");
  QString erreurs;
  const std::optional<Mesure> m =
      sonder(QString::fromLatin1(c.ecran), QString::fromLatin1(c.facteur), arguments, erreurs);
  ASSERT_TRUE(m) << erreurs.toStdString();
  const QRect maitre = m->rect(QStringLiteral("maitre"));
  const QRect boite = m->rect(QStringLiteral("boite"));
  ASSERT_FALSE(boite.isEmpty()) << erreurs.toStdString();
  // Doubled centres: whole numbers whatever the parity of the sizes.
  const int ecart_x = (2 * boite.x() + boite.width()) - (2 * maitre.x() + maitre.width());
  const int ecart_y = (2 * boite.y() + boite.height()) - (2 * maitre.y() + maitre.height());
  EXPECT_LE(std::abs(ecart_x), 4) << "boîte " << texte(boite) << " sur " << texte(maitre);
  EXPECT_LE(std::abs(ecart_y), 4) << "boîte " << texte(boite) << " sur " << texte(maitre);
}

INSTANTIATE_TEST_SUITE_P(
    Boites, BoiteSurMaitre,
    ::testing::Values(CasBoite{"quitter", "1", false}, CasBoite{"quitter", "1", true}, CasBoite{"effacer", "1", false},
                      CasBoite{"effacer", "1", true}, CasBoite{"echec", "1", false}, CasBoite{"echec", "1", true},
                      CasBoite{"perdue", "1", false}, CasBoite{"perdue", "1", true}, CasBoite{"saisie", "1", false},
                      CasBoite{"saisie", "1", true}, CasBoite{"perdue", "1.5", false},
                      CasBoite{"effacer", "1.25", true},
                      // Over a main window or a settings dialog shrunk to the screen with their frames.
                      CasBoite{"effacer", "1", true, "1366x768"}, CasBoite{"saisie", "1.5", true, "1366x768"}),
    [](const ::testing::TestParamInfo<CasBoite>& info) {
      std::string nom = std::string(info.param.boite) + "_" + info.param.facteur + (info.param.wm ? "_wm" : "");
      if (std::string(info.param.ecran) != "1920x1080") nom += std::string("_") + info.param.ecran;
      for (char& car : nom)
        if (car == '.') car = '_';
      return nom;
    });

namespace {

struct CasMenu {
  const char* facteur;
  int x, y;          // the press, in screen pixels
  bool au_pointeur;  // room enough: the menu's corner is at the press
};

void PrintTo(const CasMenu& c, std::ostream* sortie) {
  *sortie << "x" << c.facteur << " à " << c.x << "," << c.y;
}

class MenuExporter : public ::testing::TestWithParam<CasMenu> {};

}  // namespace

// The export menu shows its three separators at every scaling, and stays on the screen
// when the press is at its far corner.
TEST_P(MenuExporter, TroisSeparateursEtSurEcran) {
  const CasMenu& c = GetParam();
  QString erreurs;
  const std::optional<Mesure> m =
      sonder(QStringLiteral("1920x1080"), QString::fromLatin1(c.facteur),
             {QStringLiteral("--menu"), QString::number(c.x), QString::number(c.y)}, erreurs);
  ASSERT_TRUE(m) << erreurs.toStdString();
  const QRect menu = m->rect(QStringLiteral("menu"));
  ASSERT_FALSE(menu.isEmpty()) << erreurs.toStdString();
  EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(menu)) << texte(menu);
  if (c.au_pointeur) {
    EXPECT_TRUE(proche(menu.x(), c.x) && proche(menu.y(), c.y)) << texte(menu);
  }
  const auto separateurs = m->lignes.value(QStringLiteral("separateurs"));
  ASSERT_EQ(separateurs.size(), 1u);
  EXPECT_EQ(separateurs[0], std::vector<int>{3});
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuExporter,
                         ::testing::Values(CasMenu{"1", 1919, 1079, false}, CasMenu{"1.25", 1919, 1079, false},
                                           CasMenu{"1.5", 1919, 1079, false}, CasMenu{"1.75", 1919, 1079, false},
                                           CasMenu{"2", 1919, 1079, false}, CasMenu{"1.25", 500, 400, true},
                                           CasMenu{"1.5", 1919, 500, false}),
                         [](const ::testing::TestParamInfo<CasMenu>& info) {
                           std::string nom = std::string(info.param.facteur) + "_" + std::to_string(info.param.x) +
                                             "_" + std::to_string(info.param.y);
                           for (char& car : nom)
                             if (car == '.') car = '_';
                           return nom;
                         });
