// What the chart shows on screen: its last drawing whatever repaints it, and the title
// centred over the axes.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QTest>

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
    // The title's orange, above the axes.
    int gauche = image.width(), droite = -1, bas = -1;
    for (int y = 0; y < axes.top(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() > 120 && c.green() < 220 && c.blue() < 90) {
          gauche = std::min(gauche, x);
          droite = std::max(droite, x);
          bas = std::max(bas, y);
        }
      }
    ASSERT_GE(droite, 0);
    EXPECT_NEAR((gauche + droite) / 2.0, axes.center().x(), 2.0);
    // 30 points (about 42 pixels at 100 px per inch) between the title and the axes.
    EXPECT_GE(axes.top() - bas, 40);
  }
}
