// What the chart shows: its last drawing whatever repaints it, and the title centred
// over the axes at its distance from them, on screen and in the image.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QTemporaryDir>
#include <QTest>

#include "export/image_graphique.h"
#include "tests/gui/fixture_app.h"

namespace {

std::unique_ptr<App> app_avec_mesures(EnvironnementTest& env) {
  auto a = creer_app(env);
  {
    std::lock_guard<std::mutex> verrou(a->verrou_mesures);
    for (int i = 0; i <= 30; ++i) {
      a->mesure_temps.push_back(10 * i);
      a->mesure_temperature1.push_back(20 + i);
    }
  }
  a->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(a.get()));
  QCoreApplication::processEvents();
  return a;
}

// Share of the pixels that are not white.
double part_dessinee(const QImage& image) {
  qint64 dessines = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dessines += image.pixelColor(x, y) != QColor(Qt::white);
  return double(dessines) / (double(image.width()) * image.height());
}

// A plain repaint (no new draw) shows what a fresh full draw shows.
void verifier_affiche(App& a, const char* etape) {
  SCOPED_TRACE(etape);
  QCoreApplication::processEvents();
  const QImage repeinte = a.canvas_graphique->grab().toImage();
  a.canvas_graphique->replot(QCustomPlot::rpImmediateRefresh);
  const QImage redessinee = a.canvas_graphique->grab().toImage();
  ASSERT_EQ(repeinte.size(), redessinee.size());
  EXPECT_GT(part_dessinee(repeinte), 0.05);
  EXPECT_EQ(repeinte, redessinee);
}

// The title's orange pixels (mostly covered by the text), as a rectangle.
QRect zone_titre(const QImage& image) {
  QRect zone;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 120 && c.green() < 220 && c.blue() < 128) zone |= QRect(x, y, 1, 1);
    }
  return zone;
}

// The axes' top edge: the first row under the dark line that frames them from above.
int haut_des_axes(const QImage& image) {
  auto sombre = [&](int y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 100;
    return n > image.width() / 3;
  };
  int y = 0;
  while (y < image.height() && !sombre(y)) ++y;
  if (y == image.height()) return -1;
  while (y < image.height() && sombre(y)) ++y;
  return y;
}

}  // namespace

TEST(GraphiqueAffiche, JamaisBlancApresSurvolAgrandissementEtRedimensionnement) {
  EnvironnementTest env;
  auto a = app_avec_mesures(env);
  // The first redraw is also the first hover set-up.
  a->mise_a_jour_graphique();
  verifier_affiche(*a, "premier dessin");
  a->affiche_curseur_tooltip();
  verifier_affiche(*a, "nouveau survol");
  a->agrandir_graphique(nullptr);
  verifier_affiche(*a, "vue agrandie");
  a->mise_a_jour_graphique();
  verifier_affiche(*a, "dessin en vue agrandie");
  a->agrandir_graphique(nullptr);
  verifier_affiche(*a, "retour");
  a->resize(1300, 900);
  verifier_affiche(*a, "agrandie par l'utilisateur");
  a->mise_a_jour_graphique();
  a->resize(1024, 768);
  verifier_affiche(*a, "revenue a sa taille");
}

TEST(GraphiqueAffiche, TitreCentreAuDessusDesAxes) {
  EnvironnementTest env;
  auto a = app_avec_mesures(env);
  for (bool agrandi : {false, true}) {
    SCOPED_TRACE(agrandi ? "vue agrandie" : "vue normale");
    if (agrandi) a->agrandir_graphique(nullptr);
    a->mise_a_jour_graphique();
    QCoreApplication::processEvents();
    const QImage image = a->canvas_graphique->grab().toImage();
    const QRect axes = a->canvas_graphique->axisRect()->rect();
    const QRect titre = zone_titre(image);
    ASSERT_FALSE(titre.isEmpty());
    EXPECT_NEAR((titre.left() + titre.right()) / 2.0, axes.center().x(), 2.0);
    EXPECT_LT(titre.bottom(), axes.top());
  }
}

// 30 points from the axes' top edge to the title's baseline, wherever the chart is drawn:
// 41.7 pixels at the window's 100 pixels per inch, 125 in the 300 dots per inch image.
TEST(GraphiqueAffiche, TitreA30PointsDesAxes) {
  EnvironnementTest env;
  auto a = app_avec_mesures(env);
  // Capitals sit on the baseline: the title's lowest pixel row ends there.
  a->titre_graphique = QStringLiteral("TITRE");
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  for (const char* vue : {"vue normale", "vue agrandie", "image exportee"}) {
    SCOPED_TRACE(vue);
    const bool exportee = std::string(vue) == "image exportee";
    if (std::string(vue) == "vue agrandie") a->agrandir_graphique(nullptr);
    a->mise_a_jour_graphique();
    QCoreApplication::processEvents();
    QImage image;
    double pixels_par_point = 100.0 / 72.0;
    if (exportee) {
      const QString chemin = dossier.filePath("graphique.png");
      ASSERT_TRUE(enregistrer_image_graphique(a->canvas_graphique, chemin));
      image = QImage(chemin).convertToFormat(QImage::Format_RGB32);
      pixels_par_point = 300.0 / 72.0;
    } else {
      image = a->canvas_graphique->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    const int haut_axes = haut_des_axes(image);
    ASSERT_GE(haut_axes, 0);
    const QRect titre = zone_titre(image);
    ASSERT_FALSE(titre.isEmpty());
    const int ligne_de_base = titre.bottom() + 1;
    EXPECT_NEAR(haut_axes - ligne_de_base, 30 * pixels_par_point, 1.0);
  }
}

// The value-axis label, whatever room the window leaves the chart, lies along the axes
// and below the logo; where there is room it keeps its size.
TEST(GraphiqueAffiche, LabelDesTemperaturesLeLongDesAxesEtSousLeLogo) {
  EnvironnementTest env;
  auto a = app_avec_mesures(env);
  a->setMinimumSize(400, 300);
  struct Cas {
    QSize fenetre;
    bool agrandi;
    bool taille_demandee;
  };
  // The usual window, and the smallest ones a screen gives it: 1080p at a scaling of 2,
  // 1366x768 at 1.5 and then less its window manager's frame.
  for (const Cas& c : {Cas{{1024, 768}, false, true}, Cas{{1024, 768}, true, true}, Cas{{960, 540}, false, false},
                       Cas{{911, 512}, false, false}, Cas{{911, 497}, false, false}, Cas{{911, 497}, true, false},
                       Cas{{700, 380}, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.fenetre.width() << "x" << c.fenetre.height()
                                      << (c.agrandi ? " agrandie" : ""));
    if (a->graphique_zoom != c.agrandi) a->agrandir_graphique(nullptr);
    a->resize(c.fenetre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->size() == c.fenetre; }));
    QCoreApplication::processEvents();
    a->on_resize();
    a->mise_a_jour_graphique();
    QCPAxis* axe = a->canvas_graphique->yAxis;
    axe->setLabelColor(Qt::red);
    a->canvas_graphique->replot(QCustomPlot::rpImmediateRefresh);
    const QImage image = a->canvas_graphique->grab().toImage();
    const QRect axes = a->canvas_graphique->axisRect()->rect();
    // Left of the axes, where the label stands (the curves are inside them).
    QRect label;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < axes.left(); ++x) {
        const QColor p = image.pixelColor(x, y);
        if (p.red() > 150 && p.green() < 110 && p.blue() < 110) label |= QRect(x, y, 1, 1);
      }
    ASSERT_FALSE(label.isEmpty());
    const QRect logo(a->canvas_graphique->mapFrom(a->centralWidget(), a->image_logo->pos()), a->image_logo->size());
    EXPECT_GE(label.top(), axes.top()) << label.top();
    EXPECT_LE(label.bottom(), axes.bottom()) << label.bottom();
    EXPECT_FALSE(label.intersects(logo)) << label.top() << " " << logo.bottom();
    if (c.taille_demandee) {
      EXPECT_EQ(axe->labelFont().pixelSize(), qRound(16 * 100 / 72.0));
    } else {
      EXPECT_GT(label.height(), axes.height() / 3);
    }
  }
}
