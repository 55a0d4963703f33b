// The crosses' columns folded column by column (a new range or size) hold what folding
// the samples one by one (a recording) gives.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <vector>

#include "chart/croix_courbe.h"

TEST(ReductionCroix, ColonneParColonneCommeEchantillonParEchantillon) {
  // Several samples at one time, values on a coarse grid, drops to -127 and spikes
  // past the range, on ranges that cut through the series.
  std::vector<double> xs, ys;
  uint64_t alea = 5;
  double t = 0;
  for (int i = 0; i < 60000; ++i) {
    alea = alea * 6364136223846793005ull + 1442695040888963407ull;
    if (alea >> 62) t += static_cast<double>((alea >> 20) % 5) * 0.5;
    double y = std::round(4 * (20 + 6 * std::sin(i * 0.001) + static_cast<double>((alea >> 33) % 9) * 0.3)) / 4;
    if (i % 997 < 2) y = -127;
    if (i % 1499 == 5) y = 1e300;
    xs.push_back(t);
    ys.push_back(y);
  }
  QCustomPlot plot;
  plot.resize(900, 500);
  struct Plage {
    double x_min, x_max, y_min, y_max;
  };
  const Plage plages[] = {{0, t, 0, 40}, {t * 0.3, t * 0.32, 18, 30}, {-100, t * 3, 25, 25.5}, {t - 5, t + 50, 0, 100}};
  for (const Plage& p : plages) {
    SCOPED_TRACE(testing::Message() << p.x_min << " to " << p.x_max << ", " << p.y_min << " to " << p.y_max);
    plot.xAxis->setRange(p.x_min, p.x_max);
    plot.yAxis->setRange(p.y_min, p.y_max);
    plot.replot();
    const QRect zone = plot.axisRect()->rect();
    ReductionCroix par_colonnes, pas_a_pas;
    par_colonnes.mettre_a_jour(plot.xAxis, plot.yAxis, zone, 12.5, 1, xs.data(), ys.data(), xs.size());
    // The bars kept between calls are made again only from the touched columns: each list
    // is the one made from nothing, and the same as the list before up to `depuis`.
    const QRectF cadre = QRectF(zone).adjusted(-3, -3, 3, 3);
    std::vector<QLineF> avant;
    uint64_t appel = 0;
    for (size_t n = 1; n < xs.size(); n += 1 + n / 3) {
      pas_a_pas.mettre_a_jour(plot.xAxis, plot.yAxis, zone, 12.5, 1, xs.data(), ys.data(), n);
      const ReductionCroix::Liste liste = pas_a_pas.traits_gardes(6, cadre);
      size_t croix = 0;
      ASSERT_EQ(*liste.traits, pas_a_pas.traits(6, cadre, croix)) << n;
      EXPECT_EQ(liste.croix, croix);
      EXPECT_GT(liste.appel, appel);
      appel = liste.appel;
      ASSERT_LE(liste.depuis, std::min(avant.size(), liste.traits->size()));
      EXPECT_TRUE(std::equal(avant.begin(), avant.begin() + static_cast<std::ptrdiff_t>(liste.depuis),
                             liste.traits->begin()))
          << n;
      avant = *liste.traits;
      // The right end and the first bar reaching an x, found from the end, are those
      // found over every bar.
      double droite = -1e300;
      for (const QLineF& t : avant) droite = std::max({droite, t.x1(), t.x2()});
      EXPECT_EQ(droite_traits(avant, 6), avant.empty() ? -std::numeric_limits<double>::infinity() : droite);
      for (double x : {zone.left() + 0.0, zone.center().x() + 0.3, droite - 7, droite + 1}) {
        const size_t premier = premier_trait(avant, 6, x);
        for (size_t i = 0; i < premier; ++i) ASSERT_LT(std::max(avant[i].x1(), avant[i].x2()), x) << n << " " << i;
      }
    }
    pas_a_pas.mettre_a_jour(plot.xAxis, plot.yAxis, zone, 12.5, 1, xs.data(), ys.data(), xs.size());
    ASSERT_EQ(par_colonnes.colonnes.size(), pas_a_pas.colonnes.size());
    size_t groupes = 0;
    for (size_t k = 0; k < par_colonnes.colonnes.size(); ++k) {
      const auto &a = par_colonnes.colonnes[k], &b = pas_a_pas.colonnes[k];
      ASSERT_EQ(a.size(), b.size()) << k;
      for (size_t g = 0; g < a.size(); ++g) {
        EXPECT_EQ(a[g].rangee, b[g].rangee);
        EXPECT_EQ(std::vector<double>({a[g].gauche, a[g].droite, a[g].haut, a[g].bas}),
                  std::vector<double>({b[g].gauche, b[g].droite, b[g].haut, b[g].bas}))
            << k << " " << g;
      }
      groupes += a.size();
    }
    EXPECT_GT(groupes, 0u);
  }
}

// The bars filled straight into the picture cover each pixel as the painter's own fill of
// the same rectangles does, one over the other, up to a few levels: the painter's own
// coverage of an edge pixel is a few levels off its area, and the blends round.
TEST(ReductionCroix, BarresRempliesCommeLePeintre) {
  std::vector<QLineF> traits;
  uint32_t graine = 12345;
  auto hasard = [&](double maxi) {
    graine = graine * 1664525u + 1013904223u;
    return maxi * (graine >> 8) / double(1u << 24);
  };
  // Overlapping crosses, on and off whole pixels, some past the picture's edges; enough
  // for the fill to be shared out between threads.
  for (int k = 0; k < 12000; ++k) {
    const double x = hasard(220) - 10, y = hasard(140) - 10, demi = 1 + hasard(12);
    traits.emplace_back(x - demi, y, x + demi, y);
    traits.emplace_back(x, y - demi, x, y + demi);
  }
  traits.emplace_back(20, 30, 60, 30);
  traits.emplace_back(40.5, 10, 40.5, 50);
  for (double epaisseur : {1.0, 1.39, 2.78, 5.0}) {
    SCOPED_TRACE(epaisseur);
    for (size_t premier : {size_t{0}, traits.size() / 2}) {
      QImage rapide(200, 120, QImage::Format_ARGB32_Premultiplied), peintre = rapide;
      rapide.fill(Qt::white);
      peintre.fill(Qt::white);
      const QColor couleur(200, 40, 90);
      {
        QCPPainter p(&rapide);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(QRectF(5, 5, 180, 100));
        remplir_traits(&p, traits, premier, couleur, epaisseur);
      }
      {
        QCPPainter p(&peintre);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(QRectF(5, 5, 180, 100));
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        const double h = epaisseur / 2;
        for (size_t i = premier; i < traits.size(); ++i) {
          const QLineF& t = traits[i];
          const bool horizontal = t.y1() == t.y2();
          p.drawRect(QRectF(t.p1(), t.p2())
                         .normalized()
                         .adjusted(horizontal ? 0 : -h, horizontal ? -h : 0, horizontal ? 0 : h, horizontal ? h : 0));
        }
      }
      int pire = 0;
      for (int y = 0; y < rapide.height(); ++y)
        for (int x = 0; x < rapide.width(); ++x) {
          const QRgb a = rapide.pixel(x, y), b = peintre.pixel(x, y);
          pire = std::max(
              {pire, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
      EXPECT_LE(pire, 8);
    }
  }
}
