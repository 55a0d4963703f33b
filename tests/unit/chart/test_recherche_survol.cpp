#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

#include "chart/recherche_survol.h"

namespace {

// A plot area where one time unit is 2 px and one degree 4 px (values grow upwards).
ProjectionPixels projection() {
  return {[](double t) { return 100 + 2 * t; }, [](double v) { return 500 - 4 * v; }};
}

QPointF pixel(double t, double v) {
  return {100 + 2 * t, 500 - 4 * v};
}

struct Serie {
  explicit Serie(std::vector<double> temps = {}, std::vector<double> valeurs = {})
      : x(std::move(temps)), y(std::move(valeurs)) {}
  std::vector<double> x, y;
  bool croix = false;
  BlocsValeurs blocs;
  CourbeSurvol courbe(bool avec_blocs = true) {
    if (avec_blocs) blocs = construire_blocs(y.data(), y.size());
    return {x.data(), y.data(), x.size(), croix, avec_blocs ? &blocs : nullptr};
  }
};

// Every segment or sample, the plain way.
std::optional<PointSurvol> reference(const std::vector<CourbeSurvol>& courbes, QPointF p, double rayon) {
  std::optional<PointSurvol> best;
  auto garder = [&](size_t k, double t, double v) {
    const QPointF q = pixel(t, v);
    const double d = std::hypot(q.x() - p.x(), q.y() - p.y());
    if (d <= rayon && (!best || d < best->distance)) best = PointSurvol{k, t, v, q, d};
  };
  for (size_t k = 0; k < courbes.size(); ++k) {
    const CourbeSurvol& c = courbes[k];
    if (c.croix || c.n == 1) {
      for (size_t i = 0; i < c.n; ++i) garder(k, c.x[i], c.y[i]);
      continue;
    }
    for (size_t i = 0; i + 1 < c.n; ++i) {
      const QPointF a = pixel(c.x[i], c.y[i]), b = pixel(c.x[i + 1], c.y[i + 1]);
      const QPointF d = b - a;
      const double l2 = QPointF::dotProduct(d, d);
      const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / l2, 0.0, 1.0) : 0.0;
      garder(k, c.x[i] + t * (c.x[i + 1] - c.x[i]), c.y[i] + t * (c.y[i + 1] - c.y[i]));
    }
  }
  return best;
}

}  // namespace

TEST(RechercheSurvol, LigneInterpoleeEtCroixSurLesEchantillons) {
  Serie s({120, 130}, {20, 30});
  // On the segment, a third of the way: 123.333 s, 23.33 degrees.
  auto p = chercher_point_proche({s.courbe()}, projection(), pixel(123.3333, 23.3333));
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->temps, 123.3333, 1e-3);
  EXPECT_NEAR(p->valeur, 23.3333, 1e-3);
  EXPECT_NEAR(p->distance, 0, 1e-6);

  // 125.7 s lies between the samples in line mode...
  p = chercher_point_proche({s.courbe()}, projection(), pixel(125.7, 25.7) + QPointF(0, 3));
  ASSERT_TRUE(p);
  EXPECT_GT(p->temps, 120);
  EXPECT_LT(p->temps, 130);

  // ...and snaps to a sample in cross mode, or finds nothing when no sample is in reach.
  s.croix = true;
  EXPECT_FALSE(chercher_point_proche({s.courbe()}, projection(), pixel(125.7, 25.7)));
  p = chercher_point_proche({s.courbe()}, projection(), pixel(128.5, 29));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->temps, 130);
  EXPECT_EQ(p->valeur, 30);
}

TEST(RechercheSurvol, PorteeDeCinqPixels) {
  Serie s({0, 100}, {20, 20});  // a flat line at y = 420 px
  EXPECT_TRUE(chercher_point_proche({s.courbe()}, projection(), QPointF(150, 425)));
  EXPECT_FALSE(chercher_point_proche({s.courbe()}, projection(), QPointF(150, 425.01)));
  EXPECT_FALSE(chercher_point_proche({s.courbe()}, projection(), QPointF(150, 414.9)));
  // Past the end of the line: the distance is to its last point.
  EXPECT_TRUE(chercher_point_proche({s.courbe()}, projection(), QPointF(303, 424)));
  EXPECT_FALSE(chercher_point_proche({s.courbe()}, projection(), QPointF(304, 424)));
}

TEST(RechercheSurvol, LongSegmentTraversantLaPortee) {
  // Two samples far apart on both sides of the pointer, and a steep one: neither has a
  // sample within 5 px along the time axis.
  Serie plat({0, 1000}, {10, 10});
  Serie raide({0, 10, 11, 1000}, {0, 0, 100, 100});
  auto p = chercher_point_proche({plat.courbe()}, projection(), pixel(500, 10) + QPointF(0, 2));
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->temps, 500, 1e-9);
  p = chercher_point_proche({raide.courbe()}, projection(), pixel(10.5, 50));
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->valeur, 50, 0.2);
}

TEST(RechercheSurvol, PlusieursCourbesEtCasLimites) {
  Serie a({0, 10}, {20, 20}), b({0, 10}, {21, 21}), vide, seul({5}, {40});
  // Curve b is nearer (1 px) than curve a (3 px).
  auto p = chercher_point_proche({a.courbe(), b.courbe()}, projection(), pixel(5, 21) + QPointF(0, 1));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->courbe, 1u);
  // At equal distance the earlier curve wins.
  Serie a2 = a;
  p = chercher_point_proche({a.courbe(), a2.courbe()}, projection(), pixel(5, 20));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->courbe, 0u);
  // An empty curve and a single sample.
  p = chercher_point_proche({vide.courbe(), seul.courbe()}, projection(), pixel(5, 40) + QPointF(3, 0));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->courbe, 1u);
  EXPECT_EQ(p->temps, 5);
  // A flat time axis (empty range) maps nothing.
  ProjectionPixels plate{[](double) { return 100.0; }, [](double v) { return 500 - 4 * v; }};
  EXPECT_FALSE(chercher_point_proche({a.courbe()}, plate, QPointF(100, 420)));
  // A missing value leaves a gap, never a hit.
  Serie trou({0, 10, 20}, {20, std::nan(""), 20});
  EXPECT_FALSE(chercher_point_proche({trou.courbe()}, projection(), pixel(5, 20)));
}

TEST(RechercheSurvol, MemeResultatQueLeParcoursComplet) {
  std::mt19937 gen(7);
  std::normal_distribution<double> bruit(0, 3);
  std::uniform_real_distribution<double> pos_x(80, 2300), pos_y(0, 520);
  for (bool croix : {false, true}) {
    std::vector<Serie> series(3);
    for (size_t k = 0; k < series.size(); ++k) {
      double v = 20 + 20 * k;
      for (int i = 0; i < 3000; ++i) {
        series[k].x.push_back(i * 0.37 + (i % 7 == 0 ? 0.2 : 0));
        v += bruit(gen);
        series[k].y.push_back(v);
      }
      series[k].croix = croix;
    }
    std::vector<CourbeSurvol> avec, sans;
    for (Serie& s : series) avec.push_back(s.courbe(true));
    for (Serie& s : series) sans.push_back(s.courbe(false));
    int trouves = 0;
    for (int essai = 0; essai < 3000; ++essai) {
      const QPointF p(pos_x(gen), pos_y(gen));
      const auto attendu = reference(avec, p, 5);
      for (const auto* courbes : {&avec, &sans}) {
        const auto obtenu = chercher_point_proche(*courbes, projection(), p);
        ASSERT_EQ(obtenu.has_value(), attendu.has_value()) << p.x() << "," << p.y();
        if (!attendu) continue;
        EXPECT_NEAR(obtenu->distance, attendu->distance, 1e-9);
        EXPECT_NEAR(obtenu->temps, attendu->temps, 1e-9);
        EXPECT_NEAR(obtenu->valeur, attendu->valeur, 1e-9);
      }
      trouves += attendu.has_value();
    }
    EXPECT_GT(trouves, 100);  // the test does reach curves
  }
}
