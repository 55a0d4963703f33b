// Hover annotations on the drawn curves, and the enlarged view.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <cmath>

#include "chart/axes.h"
#include "chart/courbe_reduite.h"
#include "chart/curseur.h"
#include "tests/gui/fixture_app.h"
#include "widgets/grille.h"

namespace {

// One probe, samples every 10 s from 0 to 300 s, a ramp from 20 °C by 1 °C per sample
// (39.96 °C at 200 s), drawn in seconds so that the chart spans 0..300.
std::unique_ptr<App> app_avec_courbe(EnvironnementTest& env, bool croix = false) {
  auto a = creer_app(env);
  a->unite_saisie = QStringLiteral("seconde(s)");
  a->facteur_conversion = 1;
  if (croix) a->croix = QStringLiteral("on");
  {
    std::lock_guard<std::mutex> verrou(a->verrou_mesures);
    for (int i = 0; i <= 30; ++i) {
      a->mesure_temps.push_back(10 * i);
      a->mesure_temperature1.push_back(20 + i + (i == 20 ? -0.04 : 0));
    }
  }
  a->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(a.get()));
  a->resize(1024, 768);
  QCoreApplication::processEvents();
  a->mise_a_jour_graphique();
  return a;
}

QPointF pixel(const App& a, double t, double v) {
  return {a.canvas_graphique->xAxis->coordToPixel(t), a.canvas_graphique->yAxis->coordToPixel(v)};
}

void bouger_sur(QWidget* cible, QPointF position) {
  QMouseEvent mouvement(QEvent::MouseMove, position, cible->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
  QCoreApplication::sendEvent(cible, &mouvement);
}

void bouger(App& a, QPointF position) {
  bouger_sur(a.canvas_graphique, position);
}

void cliquer(QWidget* cible) {
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(10, 10), cible->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(cible, &appui);
}

QMargins marges(QWidget* w) {
  const Marges m = marges_grille(w);
  return QMargins(m.gauche, m.haut, m.droite, m.bas);
}

}  // namespace

TEST(Survol, AnnotationSurUnEchantillonEtEntreDeux) {
  EnvironnementTest env;
  auto a = app_avec_courbe(env);
  ASSERT_NE(a->crs, nullptr);
  ASSERT_GT(a->canvas_graphique->axisRect()->width(), 300);

  bouger(*a, pixel(*a, 200, 39.96));
  ASSERT_TRUE(a->crs->annotation_visible());
  EXPECT_EQ(a->crs->texte().toStdString(), "Température : 40.0 °C\nTemps : 200 s");

  // Between the samples at 120 s and 130 s the point lies on the line: a pointer 1 px
  // off the line at 125.7 s points at 125.7 s, 32.57 °C.
  const QPointF p0 = pixel(*a, 120, 32), p1 = pixel(*a, 130, 33);
  const QPointF d = p1 - p0;
  const QPointF normale = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y());
  bouger(*a, p0 + d * 0.57 + normale);
  ASSERT_TRUE(a->crs->annotation_visible());
  EXPECT_EQ(a->crs->texte().toStdString(), "Température : 32.6 °C\nTemps : 125 s");
  EXPECT_NEAR(a->crs->selection()->temps, 125.7, 1e-6);
  EXPECT_NEAR(a->crs->selection()->temperature, 32.57, 1e-6);

  // Up and to the left of the point, inside the axes.
  const QRectF boite = a->crs->boite();
  EXPECT_LT(boite.right(), a->crs->pointe().x());
  EXPECT_LT(boite.bottom(), a->crs->pointe().y());
  // Actually painted: the box's margin is yellow over the white chart.
  const QImage image = a->canvas_graphique->grab().toImage();
  const QColor fond = image.pixelColor(QPoint(qRound(boite.left() + 3), qRound(boite.center().y())));
  EXPECT_GT(fond.red(), 200);
  EXPECT_GT(fond.green(), 200);
  EXPECT_LT(fond.blue(), 180);

  // Farther than 5 px from the line: the annotation goes.
  bouger(*a, (p0 + p1) / 2 + normale * 5.3);
  EXPECT_FALSE(a->crs->annotation_visible());
  bouger(*a, (p0 + p1) / 2 + normale * 4.7);
  EXPECT_TRUE(a->crs->annotation_visible());
}

TEST(Survol, BoiteGardeeDansLeGraphiqueAuCoin) {
  EnvironnementTest env;
  auto a = app_avec_courbe(env);
  a->temperature_maxi = QStringLiteral("21");
  a->temperature_mini = QStringLiteral("19");
  a->mise_a_jour_graphique();
  // The first sample, at the axes' left edge: the box goes to the right.
  bouger(*a, pixel(*a, 0, 20) + QPointF(1, 0));
  ASSERT_TRUE(a->crs->annotation_visible());
  EXPECT_GT(a->crs->boite().left(), a->crs->pointe().x());
  EXPECT_TRUE(a->canvas_graphique->axisRect()->rect().contains(a->crs->boite().toAlignedRect()));
}

TEST(Survol, ModeCroixSeulementLesEchantillons) {
  EnvironnementTest env;
  auto a = app_avec_courbe(env, true);
  bouger(*a, pixel(*a, 125, 32.5));
  EXPECT_FALSE(a->crs->annotation_visible());
  bouger(*a, pixel(*a, 130, 33) + QPointF(-3, 3));
  ASSERT_TRUE(a->crs->annotation_visible());
  EXPECT_EQ(a->crs->selection()->temps, 130);
  EXPECT_EQ(a->crs->texte().toStdString(), "Température : 33.0 °C\nTemps : 130 s");
}

TEST(Survol, RienPendantUnEnregistrementPuisApresLArret) {
  EnvironnementTest env;
  auto a = app_avec_courbe(env);
  // Redrawn once the layout has settled, so the next redraw repaints only the curves.
  QCoreApplication::processEvents();
  a->mise_a_jour_graphique();
  Curseur* avant = a->crs;
  bouger(*a, pixel(*a, 120, 32));
  ASSERT_TRUE(a->crs->annotation_visible());
  const QPoint dans_la_boite = a->crs->boite().toAlignedRect().topLeft() + QPoint(3, 10);
  {
    std::lock_guard<std::mutex> verrou(a->verrou_mesures);
    a->enregistrement = true;
    a->mesure_temps.push_back(310);
    a->mesure_temperature1.push_back(51);
  }
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->crs, avant);  // no new cursor while recording
  // The annotation shown before the redraw is gone from the picture too.
  QCoreApplication::processEvents();
  const QColor fond = a->canvas_graphique->grab().toImage().pixelColor(dans_la_boite);
  EXPECT_GT(fond.blue(), 200) << fond.name().toStdString();
  bouger(*a, pixel(*a, 120, 32));
  EXPECT_FALSE(a->crs->annotation_visible());

  // "Stop" sets the hover up again on the curves drawn while recording.
  a->stop_enregistrement();
  bouger(*a, pixel(*a, 120, 32));
  EXPECT_TRUE(a->crs->annotation_visible());
  // A second set-up replaces the first and takes its annotation away.
  a->affiche_curseur_tooltip();
  EXPECT_FALSE(a->crs->annotation_visible());
  bouger(*a, pixel(*a, 120, 32));
  EXPECT_TRUE(a->crs->annotation_visible());
  // The pointer leaving the chart takes it away too.
  QEvent sortie(QEvent::Leave);
  QCoreApplication::sendEvent(a->canvas_graphique, &sortie);
  EXPECT_FALSE(a->crs->annotation_visible());
}

// A curve may go without a full repaint of the chart: its annotation must go with it.
TEST(Survol, AnnotationRetireeAvecSaCourbe) {
  QCustomPlot plot;
  plot.resize(600, 400);
  plot.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  DonneesGraphique donnees;
  donnees.liste_temps = {0, 1, 2};
  donnees.temperatures[0] = {0, 1, 2};
  auto* courbe = new CourbeReduite(plot.xAxis, plot.yAxis, &donnees, 0, 3);
  plot.xAxis->setRange(0, 2);
  plot.yAxis->setRange(0, 2);
  plot.replot();
  Curseur curseur(&plot, {courbe}, [](SelectionSurvol& sel) { sel.texte = QStringLiteral("ici"); });
  bouger_sur(&plot, QPointF(plot.xAxis->coordToPixel(1), plot.yAxis->coordToPixel(1)));
  ASSERT_TRUE(curseur.annotation_visible());
  EXPECT_EQ(curseur.texte(), QStringLiteral("ici"));
  const QPoint dans_la_boite = curseur.boite().toAlignedRect().topLeft() + QPoint(3, 10);
  EXPECT_LT(plot.grab().toImage().pixelColor(dans_la_boite).blue(), 180);

  plot.removePlottable(courbe);
  QCoreApplication::processEvents();
  EXPECT_FALSE(curseur.annotation_visible());
  EXPECT_GT(plot.grab().toImage().pixelColor(dans_la_boite).blue(), 200);
}

TEST(Survol, PremierCurseurSansCourbe) {
  EnvironnementTest env;
  auto a = creer_app(env);
  EXPECT_EQ(a->crs, nullptr);
  a->affiche_curseur_tooltip();
  ASSERT_NE(a->crs, nullptr);
  EXPECT_EQ(a->crs->parent(), a->canvas_graphique);  // goes with the chart
  bouger(*a, QPointF(200, 200));
  EXPECT_FALSE(a->crs->annotation_visible());
}

TEST(VueAgrandie, DeuxClicsRendentLaDispositionDeDepart) {
  EnvironnementTest env;
  auto a = creer_app(env);
  a->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(a.get()));
  QCoreApplication::processEvents();
  const QRect cadre_depart = a->frame_graphique->geometry();

  cliquer(a->canvas_graphique);
  EXPECT_TRUE(a->graphique_zoom);
  EXPECT_FALSE(est_place(a->tableau_de_bord));
  EXPECT_EQ(marges(a->frame_graphique), QMargins(20, 20, 20, 20));
  EXPECT_EQ(a->image_logo->pos(), QPoint(30, 30));
  EXPECT_TRUE(QTest::qWaitFor([&] { return a->frame_graphique->height() > cadre_depart.height(); }));

  cliquer(a->image_logo);  // the logo lies above the chart and does not toggle
  EXPECT_TRUE(a->graphique_zoom);

  cliquer(a->canvas_graphique);
  EXPECT_FALSE(a->graphique_zoom);
  EXPECT_TRUE(est_place(a->tableau_de_bord));
  EXPECT_EQ(marges(a->tableau_de_bord), QMargins(50, 0, 50, 7));
  EXPECT_EQ(marges(a->frame_graphique), QMargins(30, 30, 30, 10));
  EXPECT_EQ(a->image_logo->pos(), QPoint(40, 40));
  EXPECT_TRUE(QTest::qWaitFor([&] { return a->frame_graphique->geometry() == cadre_depart; }));
  EXPECT_EQ(a->frame_graphique->geometry(), cadre_depart);
  EXPECT_EQ(a->windowOpacity(), 1.0);
}

// A title wider than the chart is cut at its edges and changes nothing else: in the
// enlarged view and back, the chart fits its frame, the axes and the legend fit the
// chart, the time axis shows its whole range, and the normal layout comes back as it was.
TEST(VueAgrandie, TitreLongGardeLaDisposition) {
  for (const int longueur : {70, 300}) {
    SCOPED_TRACE(longueur);
    EnvironnementTest env;
    auto a = creer_app(env);
    a->legende1 = QStringLiteral("eau");
    QString titre;
    while (titre.size() < longueur) titre += QStringLiteral("Refroidissement de l'eau chaude ");
    a->titre_graphique = titre.left(longueur);
    a->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.get()));
    a->mise_a_jour_graphique();
    QCoreApplication::processEvents();
    QCustomPlot* plot = a->canvas_graphique;

    auto verifier = [&](const char* vue) {
      SCOPED_TRACE(vue);
      EXPECT_TRUE(a->frame_graphique->rect().contains(plot->geometry()));
      EXPECT_TRUE(a->centralWidget()->rect().contains(a->frame_graphique->geometry()));
      EXPECT_TRUE(plot->rect().contains(plot->axisRect()->outerRect()));
      EXPECT_TRUE(plot->axisRect()->rect().contains(plot->legend->outerRect()));
      EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 5));
      EXPECT_EQ(plot->viewport(), plot->rect());
    };
    auto disposition = [&] {
      return std::vector<QRect>{a->geometry(), a->frame_graphique->geometry(), plot->geometry(),
                                plot->axisRect()->outerRect(), plot->legend->outerRect()};
    };
    verifier("vue normale");
    const std::vector<QRect> avant = disposition();

    cliquer(plot);
    ASSERT_TRUE(a->graphique_zoom);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a->frame_graphique->height() > avant[1].height(); }));
    a->mise_a_jour_graphique();
    verifier("vue agrandie");

    cliquer(plot);
    ASSERT_FALSE(a->graphique_zoom);
    EXPECT_TRUE(QTest::qWaitFor([&] { return disposition() == avant; }));
    a->mise_a_jour_graphique();
    verifier("retour");
    EXPECT_EQ(disposition(), avant);
  }
}
