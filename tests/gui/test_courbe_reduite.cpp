// The reduced curve against drawing every sample: at every line width the settings
// allow, in line and cross mode, dense and sparse, the two pictures must be the same to
// the pixel's edge.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "chart/courbe_reduite.h"
#include "chart/trace_courbe.h"
#include "widgets/polices.h"

namespace {

constexpr int largeur_image = 900, hauteur_image = 500;

// Slow swing, two steps, noise and single-sample spikes up and down, over `duree` seconds.
void remplir(DonneesGraphique& d, int n, double duree) {
  uint64_t alea = 12345;
  for (int i = 0; i < n; ++i) {
    const double x = duree * i / n;
    double y = 20 + 6 * std::sin(x / duree * 9.4);
    if (x > duree * 0.3) y += 4;
    if (x > duree * 0.7) y -= 7;
    alea = alea * 6364136223846793005ull + 1442695040888963407ull;
    y += (static_cast<double>(alea >> 11) / 9007199254740992.0 - 0.5) * 1.2;
    if (i % 97 == 41) y += (i % 2 ? 6 : -6);
    d.liste_temps.push_back(x);
    d.temperatures[0].push_back(y);
  }
}

// A quiet series with a smooth peak one sample-second wide, well inside one column.
void pic(DonneesGraphique& d, int n, double duree) {
  for (int i = 0; i < n; ++i) {
    const double x = duree * i / n;
    const double ecart = (i - n * 0.6) / (n / duree);  // in seconds
    d.liste_temps.push_back(x);
    d.temperatures[0].push_back(20 + 0.01 * std::sin(i * 0.3) + 12 * std::exp(-ecart * ecart * 8));
  }
}

// Room temperatures with runs of 1 or 3 samples at +-M, M from 2e18 to 1e300: far
// enough off a 0 to 100 range that their pixels lose all precision.
void lointaines(DonneesGraphique& d, int n, double duree) {
  const double m[] = {2e18, 1e19, 1e100, 1e300};
  for (int i = 0; i < n; ++i) {
    d.liste_temps.push_back(duree * i / n);
    double y = 20 + 3 * std::sin(i * 0.05);
    const int k = i / 37;
    if (i % 37 < (k % 2 ? 3 : 1)) y = (k % 3 ? -1 : 1) * m[k % 4];
    d.temperatures[0].push_back(y);
  }
}

// A steady 21 with a step of one ulp now and then, on a range two ulps wide, and a
// loose probe's -127 one sample in ten.
void ulps(DonneesGraphique& d, int n, double duree) {
  for (int i = 0; i < n; ++i) {
    d.liste_temps.push_back(duree * i / n);
    d.temperatures[0].push_back(i % 10 == 4 ? -127 : i % 50 < 20 ? 21 : std::nextafter(21.0, 22.0));
  }
}

// A sparse swing whose last samples lie just past the end of the time axis, three of
// them at one time, swinging full height.
void apres_le_bord(DonneesGraphique& d, int n, double duree) {
  for (int i = 0; i < n; ++i) {
    d.liste_temps.push_back(duree * i / n);
    d.temperatures[0].push_back(20 + 10 * std::sin(i * 0.1));
  }
  for (double t : {0.5, 1.0, 2.5, 2.5, 2.5, 4.0, 6.0, 9.0, 14.0}) {
    d.liste_temps.push_back(duree + t);
    d.temperatures[0].push_back(d.temperatures[0].size() % 2 ? 3 : 37);
  }
}

// About ten samples a column, with spikes to 35 and drops to -127 twice within a
// column at times, each at its own place.
void extremes_repetes(DonneesGraphique& d, int n, double duree) {
  for (int i = 0; i < n; ++i) {
    d.liste_temps.push_back(duree * i / n);
    double y = 20 + 0.3 * std::sin(i * 0.7);
    if (i % 40 == 3 || i % 40 == 8) y = 35;
    if (i % 40 == 20 || i % 40 == 26) y = -127;
    d.temperatures[0].push_back(y);
  }
}

// A random walk kept inside 5 to 35: dense columns that swing.
void marche(DonneesGraphique& d, int n, double duree) {
  uint64_t alea = 987654321;
  double y = 20;
  for (int i = 0; i < n; ++i) {
    alea = alea * 6364136223846793005ull + 1442695040888963407ull;
    y += (static_cast<double>(alea >> 11) / 9007199254740992.0 - 0.5) * 0.3;
    if (y > 35) y = 70 - y;
    if (y < 5) y = 10 - y;
    d.liste_temps.push_back(duree * i / n);
    d.temperatures[0].push_back(y);
  }
}

// A steady rise that leaves the top of a 0 to 40 range at a shallow angle.
void rasante(DonneesGraphique& d, int n, double duree) {
  for (int i = 0; i < n; ++i) {
    d.liste_temps.push_back(duree * i / n);
    d.temperatures[0].push_back(36 + 6.5 * i / (n - 1));
  }
}

// A few samples far apart, the first on the left edge and the last on the right one,
// where a timed recording's last sample sits.
void d_un_bord_a_l_autre(DonneesGraphique& d, int n, double duree) {
  for (int i = 0; i < n; ++i) {
    d.liste_temps.push_back(duree * i / (n - 1));
    d.temperatures[0].push_back(i % 2 ? 30 - i : 10 + i);
  }
}

// The same, with both ends inside the axes.
void epars(DonneesGraphique& d, int n, double duree) {
  for (int i = 0; i < n; ++i) {
    d.liste_temps.push_back(duree * (i + 1) / (n + 1));
    d.temperatures[0].push_back(i % 2 ? 30 - i : 10 + i);
  }
}

// How much of a pixel the red pen covers; grey grid lines do not count.
double couverture(QRgb p) {
  return std::clamp((qRed(p) - qGreen(p)) / 255.0, 0.0, 1.0);
}

struct Ecart {
  int pire_bord = 0;  // largest gap, in pixels, between the tops or the bottoms of a column
  double part = 0;    // share of the axes' pixels covered in one picture and not in the other
};

// The pen's coverage of each pixel of `zone`, column by column.
std::vector<double> couvertures(const QImage& image, const QRect& zone) {
  std::vector<double> c;
  c.reserve(static_cast<size_t>(zone.width()) * zone.height());
  for (int x = zone.left(); x <= zone.right(); ++x)
    for (int y = zone.top(); y <= zone.bottom(); ++y) c.push_back(couverture(image.pixel(x, y)));
  return c;
}

// First and last rows of a column covered at least `seuil`, or -1.
std::pair<int, int> etendue(const double* colonne, int hauteur, double seuil) {
  int haut = -1, bas = -1;
  for (int y = 0; y < hauteur; ++y)
    if (colonne[y] >= seuil) {
      if (haut < 0) haut = y;
      bas = y;
    }
  return {haut, bas};
}

// An edge pixel that one drawing covers by 40 % and the other by 60 % is the same edge
// placed a fraction of a pixel apart, which the rasterizer rounds either way: tops and
// bottoms are compared between "surely covered" (3/4) in one picture and "touched" (1/4)
// in the other, and a pixel differs when its coverage differs by more than half.
Ecart comparer(const QImage& image_a, const QImage& image_b, const QRect& zone) {
  const std::vector<double> a = couvertures(image_a, zone), b = couvertures(image_b, zone);
  const int h = zone.height();
  Ecart e;
  long differents = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 0.5) ++differents;
  for (int x = 0; x < zone.width(); ++x) {
    const double* ca = a.data() + static_cast<size_t>(x) * h;
    const double* cb = b.data() + static_cast<size_t>(x) * h;
    const auto [haut_a, bas_a] = etendue(ca, h, 0.75);
    const auto [haut_b, bas_b] = etendue(cb, h, 0.75);
    const auto [touche_haut_a, touche_bas_a] = etendue(ca, h, 0.25);
    const auto [touche_haut_b, touche_bas_b] = etendue(cb, h, 0.25);
    int ecart = 0;
    if ((haut_a >= 0 && touche_haut_b < 0) || (haut_b >= 0 && touche_haut_a < 0)) {
      ecart = h;
    } else if (haut_a >= 0 || haut_b >= 0) {
      // A column surely covered in one picture and only touched in the other compares
      // its covered rows with the touched ones.
      const int ha = haut_a >= 0 ? haut_a : touche_haut_a, ba = haut_a >= 0 ? bas_a : touche_bas_a;
      const int hb = haut_b >= 0 ? haut_b : touche_haut_b, bb = haut_b >= 0 ? bas_b : touche_bas_b;
      ecart = std::max({0, touche_haut_a - hb, touche_haut_b - ha, bb - touche_bas_a, ba - touche_bas_b});
    }
    e.pire_bord = std::max(e.pire_bord, ecart);
  }
  e.part = static_cast<double>(differents) / static_cast<double>(a.size());
  return e;
}

QImage image(QCustomPlot& plot) {
  plot.replot();
  return plot.toPixmap(largeur_image, hauteur_image).toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of a-b inside `r`, parameter by parameter; false when none.
bool dans_le_cadre(QPointF& a, QPointF& b, const QRectF& r) {
  double t0 = 0, t1 = 1;
  const QPointF d = b - a;
  const double bords[4][2] = {
      {-d.x(), a.x() - r.left()}, {d.x(), r.right() - a.x()}, {-d.y(), a.y() - r.top()}, {d.y(), r.bottom() - a.y()}};
  for (const auto& [p, q] : bords) {
    if (p == 0) {
      if (q < 0) return false;
    } else if (p < 0) {
      t0 = std::max(t0, q / p);
    } else {
      t1 = std::min(t1, q / p);
    }
  }
  if (t0 > t1) return false;
  const QPointF depart = a;
  if (t1 < 1) b = depart + d * t1;
  if (t0 > 0) a = depart + d * t0;
  return true;
}

// Every sample drawn with the curve's round pen, or a flat-capped "+" of size
// `taille_croix` at each: what a plot of the whole series shows. Only what lies far off
// the axes is left out, the lines cut well beyond the pen's reach: there the round pen
// along a long line costs seconds and shows nothing.
class ChaqueEchantillon : public QCPAbstractPlottable {
 public:
  ChaqueEchantillon(QCPAxis* x, QCPAxis* y, QVector<double> xs, QVector<double> ys, const QPen& stylo,
                    double taille_croix)
      : QCPAbstractPlottable(x, y), xs_(std::move(xs)), ys_(std::move(ys)), taille_croix_(taille_croix) {
    setPen(stylo);
  }
  double selectTest(const QPointF&, bool, QVariant*) const override { return -1; }
  QCPRange getKeyRange(bool& trouve, QCP::SignDomain) const override { return trouve = false, QCPRange(); }
  QCPRange getValueRange(bool& trouve, QCP::SignDomain, const QCPRange&) const override {
    return trouve = false, QCPRange();
  }

 protected:
  void drawLegendIcon(QCPPainter*, const QRectF&) const override {}
  void draw(QCPPainter* p) override {
    p->setPen(pen());
    p->setBrush(Qt::NoBrush);
    const double loin = pen().widthF() + taille_croix_ + 20;
    const QRectF cadre = clipRect().adjusted(-loin, -loin, loin, loin);
    std::vector<QPointF> points;
    for (int i = 0; i < xs_.size(); ++i)
      points.emplace_back(keyAxis()->coordToPixel(xs_[i]), valueAxis()->coordToPixel(ys_[i]));
    if (taille_croix_ > 0) {
      applyScattersAntialiasingHint(p);
      std::vector<QLineF> traits;
      const double demi = taille_croix_ / 2;
      for (const QPointF& c : points)
        if (cadre.contains(c)) {
          traits.emplace_back(c.x() - demi, c.y(), c.x() + demi, c.y());
          traits.emplace_back(c.x(), c.y() + demi, c.x(), c.y() - demi);
        }
      p->drawLines(traits.data(), static_cast<int>(traits.size()));
      return;
    }
    // Short polylines: Qt's stroker is slow along long ones.
    std::vector<QPointF> morceau;
    auto tracer = [&] {
      if (morceau.size() > 1) p->drawPolyline(morceau.data(), static_cast<int>(morceau.size()));
      morceau.clear();
    };
    for (size_t i = 1; i < points.size(); ++i) {
      QPointF a = points[i - 1], b = points[i];
      const QPointF fin = b;
      if (!dans_le_cadre(a, b, cadre)) {
        tracer();
        continue;
      }
      if (!morceau.empty() && morceau.back() != a) tracer();
      if (morceau.size() >= 32) {
        const QPointF jonction = morceau.back();
        tracer();
        morceau.push_back(jonction);
      }
      if (morceau.empty()) morceau.push_back(a);
      morceau.push_back(b);
      if (b != fin) tracer();
    }
    tracer();
  }

 private:
  QVector<double> xs_, ys_;
  double taille_croix_;
};

}  // namespace

TEST(CourbeReduite, DessineCommeChaqueEchantillon) {
  struct Forme {
    const char* nom;
    int n;
    double y_min = 0, y_max = 40;
    bool pic = false;        // a smooth peak one second wide in a long quiet series
    bool moins_127 = false;  // one sample in ten from a loose probe
    // In place of the swing.
    void (*generer)(DonneesGraphique&, int, double) = nullptr;
    // The values drawn by the reference kept within this many spans of the range, so
    // that it draws them exactly; 0 for none.
    double bride = 0;
    // How far a column's ink edge may lie from the reference's, in pixels.
    int bord_maxi = 1;
  };
  // About 100 samples per pixel column (a day at one a second), 2 per column, 1 per 3
  // columns; then curves that leave the axes: a loose probe far below the range, and a
  // range 1,000 times narrower than the curve's swing; a peak that only a column's
  // highest sample shows; values far past any pixel's precision; samples past the end of
  // the time axis; extremes reached twice in a column; a thick curve leaving the axes
  // at a shallow angle; and a few samples far apart, inside the axes and from one edge
  // to the other. Last, a random walk of about 100 samples a column: where a column
  // swings, Qt's anti-aliasing, stroke over stroke, inks whole the pixels that the
  // strokes cover in part, which the filled band leaves in part; its edges are held
  // within 3 pixels.
  const Forme formes[] = {{"dense", 86400},
                          {"moyenne", 1800},
                          {"clairsemee", 300},
                          {"moins 127", 600, 0, 40, false, true},
                          {"etroite", 150, 19.99, 20.01},
                          {"pic", 20000, 0, 40, true},
                          {"lointaines", 600, 0, 100, false, false, lointaines, 10},
                          {"ulps", 600, 21, 21.000000000000007, false, false, ulps, 10},
                          {"apres le bord", 300, 0, 40, false, false, apres_le_bord, 10},
                          {"extremes repetes", 8000, 0, 40, false, false, extremes_repetes, 10},
                          {"rasante", 30, 0, 40, false, false, rasante},
                          {"epars", 5, 0, 40, false, false, epars},
                          {"d'un bord a l'autre", 5, 0, 40, false, false, d_un_bord_a_l_autre},
                          {"marche", 82000, 0, 40, false, false, marche, 0, 3}};
  for (const Forme& forme : formes) {
    DonneesGraphique d;
    const double duree = 3000;
    if (forme.generer)
      forme.generer(d, forme.n, duree);
    else if (forme.pic)
      pic(d, forme.n, duree);
    else
      remplir(d, forme.n, duree);
    if (forme.moins_127)
      for (size_t i = 0; i < d.temperatures[0].size(); i += 10) d.temperatures[0][i] = -127;
    const QVector<double> xs(d.liste_temps.begin(), d.liste_temps.end());
    QVector<double> ys(d.temperatures[0].begin(), d.temperatures[0].end());
    if (forme.bride > 0) {
      const double marge = forme.bride * (forme.y_max - forme.y_min);
      for (double& y : ys) y = std::clamp(y, forme.y_min - marge, forme.y_max + marge);
    }
    for (int epaisseur : {1, 2, 3, 5, 10}) {
      for (bool croix : {false, true}) {
        if (croix && forme.pic) continue;
        SCOPED_TRACE(testing::Message() << forme.nom << ", width " << epaisseur << (croix ? ", crosses" : ", lines"));
        const double largeur = points_en_pixels(epaisseur);
        const double taille_croix = points_en_pixels(epaisseur * 1.5);
        const double epaisseur_croix = points_en_pixels(epaisseur > 3 ? 2 : 1);

        QCustomPlot plot;
        plot.resize(largeur_image, hauteur_image);
        plot.xAxis->setRange(0, duree);
        plot.yAxis->setRange(forme.y_min, forme.y_max);
        auto* courbe = new CourbeReduite(plot.xAxis, plot.yAxis, &d, 0, d.liste_temps.size());
        courbe->definir_style(Qt::red, largeur, croix, taille_croix, epaisseur_croix);
        const QImage reduite = image(plot);
        if (forme.n == 86400 && !croix) {
          EXPECT_LT(courbe->points_dessines(), d.liste_temps.size() / 5);
        }
        plot.removePlottable(courbe);

        QPen stylo(Qt::red, croix ? epaisseur_croix : largeur);
        stylo.setCapStyle(croix ? Qt::FlatCap : Qt::RoundCap);
        stylo.setJoinStyle(Qt::RoundJoin);
        new ChaqueEchantillon(plot.xAxis, plot.yAxis, xs, ys, stylo, croix ? taille_croix : 0);
        const QImage complete = image(plot);

        const Ecart e = comparer(reduite, complete, plot.axisRect()->rect());
        EXPECT_LE(e.pire_bord, forme.bord_maxi);
        EXPECT_LT(e.part, 0.005);
      }
    }
  }
}

TEST(CourbeReduite, ImageGardeeEgaleAuDessinComplet) {
  // On screen the stroke is kept between redraws and only its end is drawn again; after
  // samples arrive one by one or many at once, a spike, a step, a new width or colour
  // and a rebuilt series, the chart must show what drawing the whole curve anew shows,
  // for a dense curve and a sparse one.
  QCustomPlot plot;
  plot.resize(largeur_image, hauteur_image);
  plot.xAxis->setRange(0, 3000);
  plot.yAxis->setRange(0, 40);
  plot.xAxis->setTicks(false);
  plot.yAxis->setTicks(false);
  plot.xAxis->grid()->setVisible(false);
  plot.yAxis->grid()->setVisible(false);
  plot.show();
  DonneesGraphique d;
  CacheCourbe cache;
  double largeur = points_en_pixels(2);
  QColor couleur = Qt::red;
  bool croix = false;
  auto redessiner = [&](size_t n) {
    auto courbe = [&](CacheCourbe* garde) {
      plot.clearPlottables();
      auto* c = new CourbeReduite(plot.xAxis, plot.yAxis, &d, 0, n, garde);
      c->definir_style(couleur, largeur, croix, largeur * 1.5, largeur > points_en_pixels(3) ? 2 : 1);
    };
    courbe(&cache);
    plot.replot();
    const QImage ecran = plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Drawn anew, with nothing kept, at the screen's scale, as on a scaled display.
    courbe(nullptr);
    const QImage complete = plot.toPixmap(largeur_image, hauteur_image, plot.devicePixelRatioF())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    if (ecran.size() != complete.size()) return -1L;
    // Inside the axes: on a scaled display the picture export draws thin lines wider
    // than the screen does (the axis lines; ticks and grid, which reach inside, are off).
    const double echelle = plot.devicePixelRatioF();
    const QRect r = plot.axisRect()->rect();
    const QRect zone = QRectF(r.x() * echelle, r.y() * echelle, r.width() * echelle, r.height() * echelle)
                           .toAlignedRect()
                           .adjusted(3, 3, -3, -3);
    long differents = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
      for (int x = zone.left(); x <= zone.right(); ++x) {
        const QRgb p = ecran.pixel(x, y), q = complete.pixel(x, y);
        if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) >
            25)
          ++differents;
      }
    return differents;
  };

  remplir(d, 20000, 3000);
  const size_t total = d.liste_temps.size();
  for (size_t n = 5000; n <= 6000; n += 37) {
    SCOPED_TRACE(n);
    EXPECT_EQ(redessiner(n), 0);
  }
  d.temperatures[0][6100] += 15;  // not yet drawn: a spike, then a step
  for (size_t i = 6300; i < total; ++i) d.temperatures[0][i] -= 9;
  for (size_t n : {6101u, 6102u, 6150u, 6301u, 6302u, 9000u}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(redessiner(n), 0);
  }
  largeur = points_en_pixels(10);
  EXPECT_EQ(redessiner(9000), 0);
  EXPECT_EQ(redessiner(9500), 0);
  couleur = QColor("#0070c0");
  EXPECT_EQ(redessiner(9500), 0);
  EXPECT_EQ(redessiner(9501), 0);
  // The series rebuilt (new unit, cleared recording): its version changes.
  for (double& y : d.temperatures[0]) y += 3;
  ++d.version;
  EXPECT_EQ(redessiner(4000), 0);
  EXPECT_EQ(redessiner(total), 0);

  // Sparse: a sample every few columns, so each new one moves the path's end far.
  d = DonneesGraphique{};
  cache = {};
  remplir(d, 600, 3000);
  ++d.version;
  for (int epaisseur : {1, 4, 10}) {
    largeur = points_en_pixels(epaisseur);
    for (size_t n = 50; n <= 120; ++n) {
      SCOPED_TRACE(testing::Message() << "sparse, width " << epaisseur << ", " << n << " samples");
      EXPECT_EQ(redessiner(n), 0);
    }
    EXPECT_EQ(redessiner(400), 0);
  }

  // Crosses, and curves that leave the axes: a loose probe far below the range, then a
  // range much narrower than the curve's swing.
  d = DonneesGraphique{};
  cache = {};
  remplir(d, 3000, 3000);
  for (size_t i = 0; i < d.temperatures[0].size(); i += 10) d.temperatures[0][i] = -127;
  ++d.version;
  for (bool c : {true, false}) {
    croix = c;
    for (int epaisseur : {2, 10}) {
      largeur = points_en_pixels(epaisseur);
      // Each range starts at the count last drawn under the one before.
      size_t n = 1000;
      for (auto [mini, maxi] : {std::pair{0.0, 40.0}, std::pair{19.99, 20.01}, std::pair{0.0, 40.0}}) {
        plot.yAxis->setRange(mini, maxi);
        for (const size_t fin = n + 39; n <= fin; n += 3) {
          SCOPED_TRACE(testing::Message() << (c ? "crosses" : "lines") << ", width " << epaisseur << ", range " << mini
                                          << " to " << maxi << ", " << n << " samples");
          EXPECT_EQ(redessiner(n), 0);
        }
        n -= 3;
      }
    }
  }

  // A second a sample on a minute's axis, appended one by one: each new sample moves
  // the path's end by many pixels.
  d = DonneesGraphique{};
  cache = {};
  for (int i = 0; i <= 60; ++i) {
    d.liste_temps.push_back(i);
    d.temperatures[0].push_back(20 + 12 * std::sin(i * 0.9));
  }
  ++d.version;
  plot.xAxis->setRange(0, 60);
  croix = false;
  for (int epaisseur : {1, 10}) {
    largeur = points_en_pixels(epaisseur);
    for (size_t n = 1; n <= d.liste_temps.size(); ++n) {
      SCOPED_TRACE(testing::Message() << "a second a sample, width " << epaisseur << ", " << n << " samples");
      EXPECT_EQ(redessiner(n), 0);
    }
  }
}

TEST(CourbeReduite, UneBandeLongueRempliePartiesEgaleLaBandeEntiere) {
  // A long band is filled in pieces on the raster engine: the same pixels as the one
  // polygon, whatever the device's offset and scale.
  ProfilBande bande;
  for (int k = 0; k <= 4 * 1500; ++k) {
    const double x = 3 + k / 4.0;
    const double milieu = 150 + 100 * std::sin(x / 37) + 7 * std::sin(x * 1.3);
    bande.haut.emplace_back(x, milieu - 4 - 3 * std::abs(std::sin(x / 5)));
    bande.bas.emplace_back(x, milieu + 4 + 2 * std::abs(std::cos(x / 7)));
  }
  const std::vector<ProfilBande> bandes{bande};
  const std::pair<double, double> transformations[] = {{1, 0}, {1, 0.5}, {1, 0.3}, {2, 0}, {1.5, 0.25}, {1.25, 1}};
  for (const auto& [echelle, decalage] : transformations) {
    auto peindre = [&](bool entiere, double depuis) {
      QImage image(static_cast<int>(1520 * echelle), static_cast<int>(320 * echelle),
                   QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QCPPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.setTransform(QTransform::fromScale(echelle, echelle) * QTransform::fromTranslate(decalage, decalage));
      if (entiere) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 90, 200));
        p.drawPolygon(polygone(bande, depuis - 1));
      } else {
        remplir_bandes(&p, bandes, depuis, QColor(20, 90, 200));
      }
      p.end();
      return image;
    };
    for (double depuis : {-1e300, 400.3})
      EXPECT_TRUE(peindre(true, depuis) == peindre(false, depuis)) << echelle << " " << decalage << " " << depuis;
  }
}
