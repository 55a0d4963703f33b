// The export menu and the four exports, through the real App with a fake save dialog.
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <sys/stat.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "chart/axes.h"
#include "export/image_graphique.h"
#include "tests/gui/fixture_app.h"
#include "tests/sans_privileges.h"
#include "widgets/boite_message.h"
#include "widgets/polices.h"

namespace {

// Copy of what an intercepted box showed. The fields are taken while the box exists, so the checks
// can run after it is gone.
struct BoiteVue {
  QString titre, message;
  FamilleBoite famille;
  int marge;
  QStringList boutons;
};

class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records every box, including the text of each of its buttons, and answers nullopt as if the
    // box was closed. Failure tests then read boites.
    BoiteMessage::intercepteur = [this](BoiteMessage& b) -> std::optional<QString> {
      QStringList boutons;
      for (QPushButton* p : b.boutons()) boutons << p->text();
      boites.push_back({b.titre(), b.message(), b.famille(), b.marge_laterale(), boutons});
      return std::nullopt;
    };
    // The app is built on env, whose fake save dialog (env.dialogue) answers each export's file
    // request.
    a = creer_app(env);
    // Exports are made from a shown window, whose chart is laid out at its real size.
    a->show();
    // An ASSERT in SetUp stops the test before its body runs when the window is never exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.get()));
  }
  // Removed here so the interceptor, which captures this fixture, cannot run after the fixture is
  // destroyed.
  void TearDown() override { BoiteMessage::intercepteur = nullptr; }

  // n samples of `sondes` probes, then a redraw so the chart holds them.
  void remplir(int sondes, std::array<bool, 3> affichage, int n) {
    a->nbr_calvimo = sondes;
    a->affichage_courbe1 = affichage[0];
    a->affichage_courbe2 = affichage[1];
    a->affichage_courbe3 = affichage[2];
    {
      std::lock_guard<std::mutex> verrou(a->verrou_mesures);
      // Sample i has time i, T1 = 20 + 0.5·i, T2 = 30 − 0.5·i and T3 = −0.5. For example, n = 2
      // gives T1 20.0 and 20.5 and T2 30.0 and 29.5, the values the clipboard and CSV checks
      // expect.
      for (int i = 0; i < n; ++i) {
        a->mesure_temps.push_back(i);
        a->mesure_temperature1.push_back(20 + 0.5 * i);
        if (sondes >= 2) a->mesure_temperature2.push_back(30 - 0.5 * i);
        if (sondes >= 3) a->mesure_temperature3.push_back(-0.5);
      }
    }
    // Redraws after the lock's scope closes, so the chart is rebuilt from the new series without
    // holding verrou_mesures.
    a->mise_a_jour_graphique();
  }

  QStringList fichiers() const {
    // Hidden entries are listed too, so a temporary file left behind by a failed or partial write
    // shows up in the comparisons. The list is sorted by name.
    return QDir(dossier.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  void verifier_boite_echec() const {
    // Exactly one box is expected: the error box on the main window, with a 20 margin and a single
    // Ok button.
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].titre, "Enregistrement impossible !");
    EXPECT_EQ(boites[0].message, "Le fichier est peut-être déjà ouvert ?\nAvez-vous les droits d'accès ?");
    EXPECT_EQ(boites[0].famille, FamilleBoite::fenetre_principale);
    EXPECT_EQ(boites[0].marge, 20);
    EXPECT_EQ(boites[0].boutons, QStringList{"Ok"});
  }

  // Members are destroyed in reverse order, so the app goes before the environment it was built
  // from.
  EnvironnementTest env;
  std::unique_ptr<App> a;
  std::vector<BoiteVue> boites;
  QTemporaryDir dossier;
};

// Gives an empty array when the file cannot be opened, so a missing file simply compares unequal
// to any expected content.
QByteArray lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile f(chemin);
  // An ASSERT in this helper only returns from the helper. The calling test carries on with the
  // file it failed to write.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenu);
}

// One export that goes through the save dialog: a name for the trace, the App command to run, the
// default extension, the dialog title, and the file types written as "legend|pattern".
struct ExportFichier {
  const char* nom;
  void (App::*commande)();
  const char* extension;
  QString titre;
  QStringList types;
};

const std::vector<ExportFichier>& exports_fichiers() {
  // Built once on first use. It holds the three dialog-based exports; the clipboard export opens
  // no dialog and is tested apart.
  static const std::vector<ExportFichier> liste = {
      {"csv", &App::exporter_csv, ".csv", "Sélectionner un fichier", {"Format CSV|*.csv", "Tous les fichiers|*.*"}},
      {"xlsx",
       &App::exporter_excel,
       ".xlsx",
       "Enregistrer dans un fichier Excel",
       {"Excel|*.xlsx", "Tous les fichiers|*.*"}},
      {"image",
       &App::enregistrer_graphique,
       ".png",
       "Enregistrer le graphique sous",
       {"Image au format PNG|*.png", "Image au format JPG|*.jpg", "Image au format SVG|*.svg",
        "Document au format PDF|*.pdf", "Tous les fichiers|*.*"}},
  };
  return liste;
}

TEST_F(Exports, MenuAtThePointerRunsOneExportPerChoice) {
  remplir(1, {true, false, false}, 2);
  QGuiApplication::clipboard()->setText("avant");
  const QPointF ecran(100, 120);
  // Fakes a left press at local point (5, 5) and screen point (100, 120), then takes the latest
  // child menu named menu_exporter. It gives nullptr when no such menu is visible, so a menu that
  // failed to open fails the ASSERT instead of being used.
  auto ouvrir = [&]() -> QMenu* {
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), ecran, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    a->menu_contextuel_exporter(&clic);
    const QList<QMenu*> menus = a->findChildren<QMenu*>("menu_exporter");
    return !menus.isEmpty() && menus.last()->isVisible() ? menus.last() : nullptr;
  };

  QMenu* menu = ouvrir();
  ASSERT_NE(menu, nullptr);
  // The menu opens at the press's screen position, not at its local one.
  EXPECT_EQ(menu->pos(), QPoint(100, 120));
  EXPECT_FALSE(menu->isTearOffEnabled());
  EXPECT_EQ(menu->font().family(), "Calibri");
  EXPECT_EQ(menu->font().pointSize(), 14);
  EXPECT_TRUE(menu->font().bold());
  QStringList entrees;
  // Separators are written as "--" so the expected list shows where they fall between entries.
  for (QAction* action : menu->actions()) entrees << (action->isSeparator() ? "--" : action->text());
  EXPECT_EQ(entrees, (QStringList{"Mettre les mesures dans le presse-papiers", "--", "Créer un fichier Excel...", "--",
                                  "Enregistrer au format CSV...", "--", "Enregistrer le graphique sous..."}));

  // Dismissed: nothing runs, and the menu goes away.
  QPointer<QMenu> garde(menu);
  // Closing the menu must lead to its deletion. Delivering the pending DeferredDelete events makes
  // that happen now, and the QPointer then reads null.
  menu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(garde.isNull());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
  EXPECT_EQ(env.dialogue->appels, 0);

  // Each entry runs its own export, once.
  menu = ouvrir();
  ASSERT_NE(menu, nullptr);
  // Index 4 is "Enregistrer au format CSV...": positions 1 and 3 are separators. It must open the
  // save dialog once and leave the clipboard untouched.
  menu->actions()[4]->trigger();
  EXPECT_EQ(env.dialogue->appels, 1);
  EXPECT_EQ(env.dialogue->dernier_titre, "Sélectionner un fichier");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
  menu->close();

  menu = ouvrir();
  ASSERT_NE(menu, nullptr);
  menu->actions()[0]->trigger();
  // The clipboard holds a header row of names, a row of units, then one row per sample, with tabs
  // between columns, a decimal comma, one decimal and a newline after each row.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "t\tT\ns\t°C\n0\t20,0\n1\t20,5\n");
  EXPECT_EQ(env.dialogue->appels, 1);
  EXPECT_TRUE(boites.empty());
}

TEST_F(Exports, ClipboardTakesTheShownCurvesOnly) {
  remplir(3, {true, false, true}, 2);
  a->exporter_presse_papiers();
  // T2 is hidden, so only T1 and T3 are copied. With every curve hidden, only the time column is
  // left.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "t\tT1\tT3\ns\t°C\t°C\n0\t20,0\t-0,5\n1\t20,5\t-0,5\n");
  a->affichage_courbe1 = a->affichage_courbe3 = false;
  a->exporter_presse_papiers();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "t\ns\n0\n1\n");
  EXPECT_TRUE(boites.empty());
}

TEST_F(Exports, SaveDialogsAndCancelling) {
  remplir(2, {true, true, false}, 3);
  for (const ExportFichier& e : exports_fichiers()) {
    SCOPED_TRACE(e.nom);
    // An empty reply makes the fake dialog act as cancelled. Each export must ask exactly once,
    // with its own title, extension and types, leave the chart's size as it was, and write no
    // file.
    env.dialogue->reponse.clear();
    const int appels = env.dialogue->appels;
    const QSize taille = a->canvas_graphique->size();
    (a.get()->*e.commande)();
    EXPECT_EQ(env.dialogue->appels, appels + 1);
    EXPECT_EQ(env.dialogue->dernier_titre, e.titre);
    EXPECT_EQ(env.dialogue->derniere_extension, e.extension);
    QStringList types;
    for (const TypeFichier& t : env.dialogue->derniers_types) types << t.legende + "|" + t.motif;
    EXPECT_EQ(types, e.types);
    EXPECT_EQ(a->canvas_graphique->size(), taille);
  }
  EXPECT_TRUE(fichiers().isEmpty());
  EXPECT_TRUE(boites.empty());
}

TEST_F(Exports, CsvReplacesALongerFile) {
  remplir(3, {false, true, true}, 2);
  const QString chemin = dossier.filePath("mesures.csv");
  // A 5000-byte file longer than the output checks that the file is replaced and not overwritten
  // in place, since no trailing 'x' may remain.
  ecrire(chemin, QByteArray(5000, 'x'));
  env.dialogue->reponse = chemin;
  a->exporter_csv();
  // The CSV uses ';' between columns, CRLF line ends, a decimal point and a single byte for the
  // unit's degree sign. Only the shown curves T2 and T3 are written.
  EXPECT_EQ(lire(chemin),
            "temps;T2;T3\r\ns;\xB0"
            "C;\xB0"
            "C\r\n0;30.0;-0.5\r\n1;29.5;-0.5\r\n");
  EXPECT_EQ(fichiers(), QStringList{"mesures.csv"});
  EXPECT_TRUE(boites.empty());
}

TEST_F(Exports, WorkbookWrittenOrRefusedWhenNoCurveIsShown) {
  remplir(2, {false, true, false}, 3);
  const QString chemin = dossier.filePath("classeur.xlsx");
  env.dialogue->reponse = chemin;
  a->exporter_excel();
  EXPECT_TRUE(boites.empty());
  // An xlsx file is a zip archive, so a written workbook begins with the zip signature "PK".
  EXPECT_TRUE(lire(chemin).startsWith("PK"));
  EXPECT_EQ(fichiers(), QStringList{"classeur.xlsx"});

  // Every curve hidden: no chart series, so no file, and the old one stays.
  const QByteArray ancien = lire(chemin);
  a->affichage_courbe2 = false;
  a->exporter_excel();
  verifier_boite_echec();
  EXPECT_EQ(lire(chemin), ancien);
  EXPECT_EQ(fichiers(), QStringList{"classeur.xlsx"});
}

TEST_F(Exports, WorkbookFailingHalfWayLeavesTheOldFile) {
  remplir(1, {true, false, false}, 3);
  const QString chemin = dossier.filePath("classeur.xlsx");
  ecrire(chemin, "ancien classeur");
  env.dialogue->reponse = chemin;
  // From a folder without the logo picture, building the sheet fails after it began.
  const QString ici = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dossier.path()));
  a->exporter_excel();
  // The working directory is restored before any check, so a failed expectation cannot leave later
  // tests running in the temporary folder.
  QDir::setCurrent(ici);
  verifier_boite_echec();
  EXPECT_EQ(lire(chemin), "ancien classeur");
  EXPECT_EQ(fichiers(), QStringList{"classeur.xlsx"});
}

// Each file export, with the first bytes of what it writes.
struct Ecriture {
  void (App::*commande)();
  const char* extension;
  QByteArray debut;
};
// Both image entries run the same command; the extension of the chosen path alone picks PNG or
// PDF.
const Ecriture ecritures[] = {{&App::exporter_csv, ".csv", "temps;T\r\n"},
                              {&App::exporter_excel, ".xlsx", "PK"},
                              {&App::enregistrer_graphique, ".png", "\x89PNG"},
                              {&App::enregistrer_graphique, ".pdf", "%PDF"}};

TEST_F(Exports, EveryFileExportWritesThroughASymbolicLink) {
  remplir(1, {true, false, false}, 3);
  ASSERT_TRUE(QDir(dossier.path()).mkpath("ailleurs"));
  for (const Ecriture& e : ecritures) {
    SCOPED_TRACE(e.extension);
    const QString ext = QString::fromLatin1(e.extension);
    const QString cible = dossier.filePath("ailleurs/fichier" + ext);
    const QString lien = dossier.filePath("lien" + ext);
    ecrire(cible, "ancien");
    // The link's target is relative to the link's own folder. Writing through it must fill the
    // target and keep the link itself as a symbolic link.
    ASSERT_TRUE(QFile::link("ailleurs/fichier" + ext, lien));
    env.dialogue->reponse = lien;
    (a.get()->*e.commande)();
    EXPECT_TRUE(boites.empty());
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_TRUE(lire(cible).startsWith(e.debut));
  }
  // The top folder holds only the subfolder and the four links, so no export replaced a link with
  // a regular file or left a temporary file there.
  EXPECT_EQ(fichiers(), (QStringList{"ailleurs", "lien.csv", "lien.pdf", "lien.png", "lien.xlsx"}));
  EXPECT_EQ(QDir(dossier.filePath("ailleurs")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{"fichier.csv", "fichier.pdf", "fichier.png", "fichier.xlsx"}));
}

TEST_F(Exports, FailuresShowTheBoxAndLeaveNoTrace) {
  remplir(1, {true, false, false}, 3);
  // Each "occupe" path is a non-empty folder, so an export can neither write a file there nor
  // remove the folder to make room.
  ASSERT_TRUE(QDir(dossier.path()).mkpath("occupe.csv/dedans"));
  ASSERT_TRUE(QDir(dossier.path()).mkpath("occupe.xlsx/dedans"));
  ASSERT_TRUE(QDir(dossier.path()).mkpath("occupe.png/dedans"));
  const QStringList avant = fichiers();
  for (const ExportFichier& e : exports_fichiers()) {
    const QString ext = QString::fromLatin1(e.extension);
    // A folder where the file should go, a missing folder.
    for (const QString& chemin : {dossier.filePath("occupe" + ext), dossier.filePath("absent/fichier" + ext)}) {
      SCOPED_TRACE(std::string(e.nom) + " " + chemin.toStdString());
      boites.clear();
      env.dialogue->reponse = chemin;
      (a.get()->*e.commande)();
      verifier_boite_echec();
      EXPECT_EQ(fichiers(), avant);
      EXPECT_EQ(QDir(dossier.filePath("occupe" + ext)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                QStringList{"dedans"});
    }
  }
}

TEST_F(Exports, ReadOnlyFolderKeepsItsFiles) {
  if (relance_sans_privileges({"images"})) return;
  remplir(1, {true, false, false}, 3);
  const QByteArray nom = QFile::encodeName(dossier.path());
  for (const Ecriture& e : ecritures) ecrire(dossier.filePath(QString("ancien") + e.extension), "ancien");
  // After the folder is made read-only, opening a probe file tells whether the mode is enforced
  // for this process. If it is not, the checks are skipped, the probe is removed and a failure is
  // reported once the mode is back to 0755.
  ASSERT_EQ(::chmod(nom.constData(), 0555), 0);
  QFile essai(dossier.filePath("essai"));
  const bool protege = !essai.open(QIODevice::WriteOnly);
  if (protege) {
    for (const Ecriture& e : ecritures) {
      SCOPED_TRACE(e.extension);
      boites.clear();
      env.dialogue->reponse = dossier.filePath(QString("ancien") + e.extension);
      (a.get()->*e.commande)();
      verifier_boite_echec();
      EXPECT_EQ(lire(env.dialogue->reponse), "ancien");
    }
    EXPECT_EQ(fichiers(), (QStringList{"ancien.csv", "ancien.pdf", "ancien.png", "ancien.xlsx"}));
  } else {
    essai.remove();
  }
  ::chmod(nom.constData(), 0755);
  if (!protege) ECHEC_PERMISSIONS_NON_APPLIQUEES();
}

// Distance from each edge to the first pixel that is not the background.
std::array<int, 4> marges(const QImage& source) {
  // The background colour is taken from the top-left pixel. Each distance starts at the full width
  // or height and is lowered by every other pixel, so a blank image keeps those values. The result
  // is in the order left, top, right, bottom.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const QRgb fond = image.pixel(0, 0);
  int gauche = image.width(), droite = image.width(), haut = image.height(), bas = image.height();
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (ligne[x] != fond) {
        gauche = std::min(gauche, x);
        droite = std::min(droite, image.width() - 1 - x);
        haut = std::min(haut, y);
        bas = std::min(bas, image.height() - 1 - y);
      }
  }
  return {gauche, haut, droite, bas};
}

TEST_F(Exports, ChartImagesAt300DpiCroppedWithTheirMargin) {
  remplir(3, {true, true, true}, 50);
  a->legende1 = "eau";
  a->mise_a_jour_graphique();
  QCustomPlot* plot = a->canvas_graphique;
  const QSize taille = plot->size();
  const QRect zone = plot->axisRect()->rect();

  for (const char* ext : {"png", "jpg", "svg", "pdf"}) {
    env.dialogue->reponse = dossier.filePath(QString("graphique.") + ext);
    a->enregistrer_graphique();
    EXPECT_EQ(plot->size(), taille) << ext;
    EXPECT_EQ(plot->axisRect()->rect(), zone) << ext;
  }
  EXPECT_TRUE(boites.empty());

  const QImage png(dossier.filePath("graphique.png"));
  ASSERT_FALSE(png.isNull());
  // 11811 dots per metre is 300 dots per inch (300 / 0.0254 ≈ 11811).
  EXPECT_EQ(png.dotsPerMeterX(), 11811);
  EXPECT_EQ(png.dotsPerMeterY(), 11811);
  // Cropped: no more than 0.2 in (60 dots) of background on any side, and no less.
  EXPECT_EQ(marges(png), (std::array<int, 4>{60, 60, 60, 60}));
  // Laid out at 11.3 x 7 in whatever the window's size.
  EXPECT_GT(png.width(), 3000);
  // 11.3 in × 300 = 3390 dots and 7 in × 300 = 2100 dots, plus 2 × 60 dots of margin.
  EXPECT_LE(png.width(), 3390 + 120);
  EXPECT_GT(png.height(), 1800);
  EXPECT_LE(png.height(), 2100 + 120);

  // A smaller window gives the same layout.
  plot->resize(500, 300);
  env.dialogue->reponse = dossier.filePath("petit.png");
  a->enregistrer_graphique();
  EXPECT_EQ(QImage(dossier.filePath("petit.png")).size(), png.size());
  EXPECT_EQ(plot->size(), QSize(500, 300));
  QFile::remove(dossier.filePath("petit.png"));

  QImageReader lecteur_jpg(dossier.filePath("graphique.jpg"));
  EXPECT_EQ(lecteur_jpg.format(), "jpeg");
  const QImage jpg = lecteur_jpg.read();
  EXPECT_EQ(jpg.size(), png.size());
  EXPECT_EQ(jpg.dotsPerMeterX(), 11811);

  QSvgRenderer svg(dossier.filePath("graphique.svg"));
  ASSERT_TRUE(svg.isValid());
  // The PNG's box in whole logical pixels: rounding each edge outwards adds up to 2 dots.
  EXPECT_NEAR(svg.viewBox().width() * 3, png.width(), 4);
  EXPECT_NEAR(svg.viewBox().height() * 3, png.height(), 4);

  const QByteArray pdf = lire(dossier.filePath("graphique.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // The negative lookahead leaves out the "/Pages" tree node, so this counts page objects only.
  // Exactly one page is expected.
  EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)")), 1);
  EXPECT_EQ(fichiers(), (QStringList{"graphique.jpg", "graphique.pdf", "graphique.png", "graphique.svg"}));
}

// Pixels of a curve drawn in pure green (its anti-aliased fringe left aside).
bool vert(QRgb p) {
  // The thresholds keep the saturated core of the #00c800 curve and leave out its blends with the
  // white background.
  return qGreen(p) > 150 && qRed(p) < 90 && qBlue(p) < 90;
}

QRect cadre_vert(const QImage& image) {
  // The union of 1 × 1 rects around every green pixel. It stays empty when there is none.
  QRect cadre;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (vert(image.pixel(x, y))) cadre |= QRect(x, y, 1, 1);
  return cadre;
}

TEST_F(Exports, SvgIsClippedToTheAxesLikeThePng) {
  // Curves that leave the range above, below and past the right edge, thick enough
  // for an unclipped stroke to show: a few samples (a stroked line), many (a filled
  // band), crosses centred on the edges, a plateau right on the top edge, and a rise
  // leaving through it at a shallow angle.
  const struct {
    const char* nom;
    int n;
    bool croix;
    double (*valeur)(int i);
  } cas[] = {{"trait", 60, false, [](int i) { return i % 8 < 4 ? 17.5 : 22.5; }},
             {"bande", 20000, false, [](int i) { return i % 8 < 4 ? 17.5 : 22.5; }},
             {"croix", 60, true, [](int i) { return 19.0 + i % 3; }},
             {"plateau", 60, false, [](int i) { return i % 20 < 12 ? 21.0 : 20.0; }},
             {"rasante", 60, false, [](int i) { return 20.5 + i * 0.02; }}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    a->nbr_calvimo = 1;
    a->couleur_courbe1 = "#00c800";
    a->epaisseur_trait = 8;
    a->croix = c.croix ? "on" : "off";
    a->temperature_mini = "19";
    a->temperature_maxi = "21";
    a->unite_saisie = "seconde(s)";
    a->facteur_conversion = 1;
    // The span is three quarters of the sample count (60 gives 45), so the last quarter of the
    // samples falls past the right edge. With the range set to 19..21, the values 17.5 and 22.5
    // leave it below and above.
    a->duree_totale = c.n * 3 / 4;
    {
      std::lock_guard<std::mutex> verrou(a->verrou_mesures);
      a->mesure_temps.clear();
      a->mesure_temperature1.clear();
      // The series are replaced in place, so the generation is raised along with them.
      ++a->generation_series;
      for (int i = 0; i < c.n; ++i) {
        a->mesure_temps.push_back(i);
        a->mesure_temperature1.push_back(c.valeur(i));
      }
    }
    a->mise_a_jour_graphique();

    const QString png_nom = dossier.filePath(QString(c.nom) + ".png");
    const QString svg_nom = dossier.filePath(QString(c.nom) + ".svg");
    for (const QString& nom : {png_nom, svg_nom}) {
      env.dialogue->reponse = nom;
      a->enregistrer_graphique();
    }
    ASSERT_TRUE(boites.empty());
    const QImage png = QImage(png_nom).convertToFormat(QImage::Format_RGB32);
    QSvgRenderer svg(svg_nom);
    ASSERT_TRUE(svg.isValid());
    // The SVG is drawn at three times its logical box so it can be compared with the 300-dpi PNG
    // on the same scale.
    QImage rendu((svg.viewBox().size() * 3), QImage::Format_RGB32);
    rendu.fill(Qt::white);
    QPainter peintre(&rendu);
    svg.render(&peintre);
    peintre.end();

    // The PNG is clipped: its curve ends at the axes. The SVG's curve stays within the
    // same place, give or take the rounding of its page to whole logical pixels.
    const QRect attendu = cadre_vert(png);
    ASSERT_FALSE(attendu.isEmpty());
    const QRect vu = cadre_vert(rendu);
    ASSERT_FALSE(vu.isEmpty());
    // 4 dots of slack on each side cover the rounding of the SVG's page to whole logical pixels,
    // which is up to 2 dots per edge.
    const QRect permis = attendu.adjusted(-4, -4, 4, 4);
    EXPECT_TRUE(permis.contains(vu)) << "png " << attendu.x() << "," << attendu.y() << " " << attendu.width() << "x"
                                     << attendu.height() << " svg " << vu.x() << "," << vu.y() << " " << vu.width()
                                     << "x" << vu.height();
    // Clipped, not cut short: the curve still reaches the same edges.
    EXPECT_TRUE(vu.adjusted(-4, -4, 4, 4).contains(attendu));
  }
}

// The title's pixels, drawn in pure magenta for these tests (its anti-aliased fringe left aside).
QRect cadre_titre(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  // The top is the first row with a magenta pixel and the bottom is the last one; the left and
  // right come from the minimum and maximum over all rows. A null QRect is returned when no pixel
  // qualifies.
  int gauche = image.width(), droite = -1, haut = -1, bas = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = ligne[x];
      if (qRed(p) <= 180 || qBlue(p) <= 180 || qGreen(p) >= 90) continue;
      gauche = std::min(gauche, x);
      droite = std::max(droite, x);
      if (haut < 0) haut = y;
      bas = y;
    }
  }
  return droite < 0 ? QRect() : QRect(QPoint(gauche, haut), QPoint(droite, bas));
}

QImage rendre_svg(const QString& chemin) {
  QSvgRenderer svg(chemin);
  // Gives a null image for an invalid file, which the callers check with ASSERT_FALSE.
  if (!svg.isValid()) return {};
  QImage rendu(svg.viewBox().size() * 3, QImage::Format_RGB32);
  rendu.fill(Qt::white);
  QPainter peintre(&rendu);
  svg.render(&peintre);
  return rendu;
}

// The page's width and height in logical pixels (100 per inch), from its MediaBox.
QSizeF page_pdf(const QByteArray& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])").match(QString::fromLatin1(pdf));
  // PDF units are points at 72 per inch, so a width of 792 pt becomes 792 × 100 / 72 = 1100
  // logical pixels. An empty size is returned when no MediaBox matches.
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble() * 100 / 72, m.captured(2).toDouble() * 100 / 72) : QSizeF();
}

// Everything drawn below the title: the axes, their texts and the legend.
QImage sous_le_titre(const QImage& image, int haut) {
  // Keeps the rows from haut down, then crops them with cadre_contenu. Both pictures must be cut
  // at the same row for their crops to be compared.
  const QImage bande = image.copy(0, haut, image.width(), image.height() - haut).convertToFormat(QImage::Format_RGB32);
  return bande.copy(cadre_contenu(bande));
}

// Pixels of two pictures of one size that differ by more than a quarter of a channel's
// range: a moved line or text gives thousands, the glyph cache's state a few.
int pixels_differents(const QImage& a, const QImage& b) {
  // The caller must give two pictures of the same size, since only the size of a is used for the
  // loops.
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = reinterpret_cast<const QRgb*>(a.constScanLine(y))[x];
      const QRgb q = reinterpret_cast<const QRgb*>(b.constScanLine(y))[x];
      n += std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
           std::abs(qBlue(p) - qBlue(q)) > 64;
    }
  return n;
}

TEST_F(Exports, TitleWiderThanTheFigureIsWhollyInEachImage) {
  remplir(2, {true, true, false}, 30);
  a->legende1 = "eau";
  a->couleur_titre_graphique = "#FF00FF";
  QString titre300;
  while (titre300.size() < 300) titre300 += "Mesure de la température de l'eau, ";
  titre300.truncate(300);
  // Each long title, and a short one with the same tallest and deepest glyphs.
  const std::pair<QString, QString> cas[] = {
      {"Évolution de la température de l'eau lors du refroidissement (TP 3)", "Évolution de la température (TP 3)"},
      {titre300, "Mesure de la température de l'eau"}};
  // A picture 50 inches wide holds more than Qt reads by default.
  QImageReader::setAllocationLimit(0);

  for (const auto& [titre, court] : cas) {
    SCOPED_TRACE(titre.size());
    const QString base = dossier.filePath(QString::number(titre.size()));
    // The short title is exported first as the reference, so the long title's picture can be
    // compared with it below the title.
    a->titre_graphique = court;
    a->mise_a_jour_graphique();
    env.dialogue->reponse = base + "court.png";
    a->enregistrer_graphique();
    const QImage reference(base + "court.png");
    ASSERT_FALSE(reference.isNull());

    a->titre_graphique = titre;
    a->mise_a_jour_graphique();
    for (const char* ext : {".png", ".jpg", ".svg", ".pdf"}) {
      env.dialogue->reponse = base + ext;
      a->enregistrer_graphique();
    }
    ASSERT_TRUE(boites.empty());
    // The whole title's ink at 300 dots per inch.
    const double largeur_titre = 3 * QFontMetricsF(police(FamillePolice::graphique, a->ax->taille_titre_pt(), true))
                                         .tightBoundingRect(titre)
                                         .width();

    // The picture widens to the whole title plus its margin; the figure keeps its layout:
    // below the title, the same drawing as under the short one.
    const QImage png(base + ".png");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(marges(png), (std::array<int, 4>{60, 60, 60, 60}));
    // Only the width grows: the height, and the title's bottom row, match the reference because
    // both titles share their tallest and deepest glyphs.
    EXPECT_EQ(png.height(), reference.height());
    const QRect titre_png = cadre_titre(png);
    ASSERT_FALSE(titre_png.isEmpty());
    EXPECT_NEAR(titre_png.width(), largeur_titre, largeur_titre * 0.02);
    const QRect titre_reference = cadre_titre(reference);
    EXPECT_EQ(titre_png.bottom(), titre_reference.bottom());
    // Starts 10 rows below the long title's ink in both pictures, so the axes, their texts and the
    // legend are compared without the title. Fewer than 50 differing pixels means nothing was
    // moved.
    const QImage figure = sous_le_titre(png, titre_png.bottom() + 10);
    const QImage figure_reference = sous_le_titre(reference, titre_png.bottom() + 10);
    ASSERT_EQ(figure.size(), figure_reference.size());
    EXPECT_LT(pixels_differents(figure, figure_reference), 50);

    const QImage jpg(base + ".jpg");
    EXPECT_EQ(jpg.size(), png.size());
    const QRect titre_jpg = cadre_titre(jpg);
    EXPECT_NEAR(titre_jpg.left(), titre_png.left(), 3);
    EXPECT_NEAR(titre_jpg.right(), titre_png.right(), 3);

    // The SVG's box is the PNG's in whole logical pixels, with the whole title inside its
    // margin; the PDF's page is the same box.
    const QImage svg = rendre_svg(base + ".svg");
    ASSERT_FALSE(svg.isNull());
    EXPECT_NEAR(svg.width(), png.width(), 4);
    EXPECT_NEAR(svg.height(), png.height(), 4);
    const QRect titre_svg = cadre_titre(svg);
    EXPECT_NEAR(titre_svg.width(), largeur_titre, largeur_titre * 0.02);
    // 54 is the 60-dot margin minus the SVG's rounding slack.
    EXPECT_GE(titre_svg.left(), 54);
    EXPECT_GE(svg.width() - 1 - titre_svg.right(), 54);
    const QSizeF page = page_pdf(lire(base + ".pdf"));
    // The page is in whole points.
    EXPECT_NEAR(page.width(), svg.width() / 3.0, 0.75);
    EXPECT_NEAR(page.height(), svg.height() / 3.0, 0.75);
  }
}

// Past the widest picture allowed, the title is cut evenly at both ends of it.
TEST_F(Exports, TitlePastTheWidestPictureIsCutAtItsEnds) {
  remplir(1, {true, false, false}, 5);
  a->couleur_titre_graphique = "#FF00FF";
  a->titre_graphique = QString("Refroidissement de l'eau chaude ").repeated(40);
  a->mise_a_jour_graphique();
  MiseEnPageImage m;
  m.largeur_maxi = 1500;
  // The layout's widest picture is set to 1500 logical pixels, which the 40-times repeated title
  // far exceeds.
  ASSERT_TRUE(enregistrer_image_graphique(a->canvas_graphique, dossier.filePath("large.png"), m));
  const QImage png(dossier.filePath("large.png"));
  // 1500 logical pixels × 3 = 4500 dots, plus 60 dots of margin on each side.
  EXPECT_EQ(png.width(), 1500 * 3 + 2 * 60);
  const QRect titre = cadre_titre(png);
  EXPECT_EQ(titre.left(), 60);
  // The ink runs from margin to margin on both sides, so the title was cut at each end.
  EXPECT_EQ(titre.right(), png.width() - 61);
  ASSERT_TRUE(enregistrer_image_graphique(a->canvas_graphique, dossier.filePath("large.svg"), m));
  // 20 logical pixels of margin is the same 60 dots divided by 3.
  EXPECT_EQ(QSvgRenderer(dossier.filePath("large.svg")).viewBox().width(), 1500 + 2 * 20);
}

TEST_F(Exports, SvgWithControlCharactersInItsTextsIsValidXml) {
  // A soft line break pasted from a word processor is a vertical tab.
  remplir(2, {true, true, false}, 20);
  // The texts mix a vertical tab with other control characters and characters that XML cannot
  // carry. The export must still give a well-formed file that keeps the readable words.
  a->titre_graphique = QString::fromUtf8(
      "Eau\x0b"
      "chaude\x01 \xef\xbf\xbf!\xef\xbf\xbe");
  a->legende1 = QString::fromUtf8("sonde\x02 1");
  a->mise_a_jour_graphique();
  env.dialogue->reponse = dossier.filePath("titre.svg");
  a->enregistrer_graphique();
  EXPECT_TRUE(boites.empty());
  const QByteArray svg = lire(dossier.filePath("titre.svg"));
  QXmlStreamReader lecteur(svg);
  QString textes;
  // Gathers all character data, so the check below can see that the readable words survived.
  while (!lecteur.atEnd())
    if (lecteur.readNext() == QXmlStreamReader::Characters) textes += lecteur.text();
  EXPECT_FALSE(lecteur.hasError()) << lecteur.errorString().toStdString();
  EXPECT_TRUE(textes.contains("chaude")) << textes.toStdString();
  EXPECT_TRUE(textes.contains("sonde")) << textes.toStdString();
  EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

TEST_F(Exports, ChartImageWithAnUnknownExtensionFails) {
  remplir(1, {true, false, false}, 5);
  QCustomPlot* plot = a->canvas_graphique;
  const QSize taille = plot->size();
  const QRect zone = plot->axisRect()->rect();
  env.dialogue->reponse = dossier.filePath("graphique.txt");
  // An extension with no matching format must fail with the error box, write no file, and give the
  // chart back its size and axis area.
  a->enregistrer_graphique();
  verifier_boite_echec();
  EXPECT_TRUE(fichiers().isEmpty());
  EXPECT_EQ(plot->size(), taille);
  EXPECT_EQ(plot->axisRect()->rect(), zone);
}

}  // namespace
