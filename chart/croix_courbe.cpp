/*
 * Reduces a sorted-in-time series to cross marks, one per pixel row and column, and draws them.
 * `mettre_a_jour` folds samples into per-column groups, either all again when the axes, area,
 * reach or series version change, or only the new samples otherwise. `traits` and `traits_gardes`
 * turn the groups into bars clipped to a frame, and `traits_gardes` rebuilds only from the first
 * column touched since its last call. `droite_traits` and `premier_trait` scan such a
 * column-ordered list from its end. `remplir_traits` fills bars as rectangles, directly in the
 * image's pixels when the painter allows it.
 */
#include "chart/croix_courbe.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>

#include "chart/geometrie_courbe.h"

// Rebuilds every column when the key changed, otherwise adds samples `traites` to `n` one by one
// into their columns, keeping each column's groups sorted by row; `traites` records how far the
// samples have been folded.
void ReductionCroix::mettre_a_jour(const QCPAxis* axe_x, const QCPAxis* axe_y, const QRect& zone, double portee,
                                   uint64_t version, const double* xs, const double* ys, size_t n) {
  const Cle c{
      axe_x->range().lower, axe_x->range().upper, axe_y->range().lower, axe_y->range().upper, zone, portee, version};
  // Columns whose crosses can still reach the axes: with a reach of 2.5 pixels, m = 3 + 1 = 4
  // columns on each side.
  const int m = static_cast<int>(std::ceil(portee)) + 1;
  // Fewer samples than already folded means the series was replaced, so the groups are started
  // over.
  const bool a_neuf = !(c == cle) || n < traites;
  if (a_neuf) {
    cle = c;
    traites = 0;
    marge = m;
    // The axes' width plus the margin on both sides: a 100-pixel area with m = 4 gives 108
    // columns.
    colonnes.assign(static_cast<size_t>(std::max(zone.width(), 0) + 2 * m), {});
    traits_a_refaire_ = true;
  }
  // With no width or an empty time range there is no mapping, so the samples are only marked as
  // folded and every column stays empty.
  if (zone.width() <= 0 || c.x_max <= c.x_min) {
    traites = n;
    return;
  }
  const double echelle = zone.width() / (c.x_max - c.x_min);
  // Rows a cross can reach from, the area widened by the reach above and below.
  const double haut = zone.top() - portee, bas = zone.bottom() + portee;
  const double nombre = static_cast<double>(colonnes.size());
  // Column index of a time, shifted so the area's left edge is column `marge`: with x_min = 0,
  // x_max = 10 and 100 pixels, echelle is 10 and x = 3.27 gives floor(32.7) + 4 = 36.
  auto decalage = [&](double x) { return std::floor((x - c.x_min) * echelle) + marge; };
  // The value axis's mapping, as the axes compute it, without a call per sample.
  const QCPRange plage_y = axe_y->range();
  const double y_bas = axe_y->axisRect()->bottom(), hauteur = axe_y->axisRect()->height();
  // Linear from the axis rectangle's bottom upward, so larger values get smaller pixel y.
  auto pixel_y = [&](double y) { return y_bas - (y - plage_y.lower) / plage_y.size() * hauteur; };
  // Rounds to the nearest row: py = 12.5 gives row 13, py = 12.49 gives row 12.
  auto rangee_de = [](double py) { return static_cast<int>(std::floor(py + 0.5)); };
  if (!a_neuf) {
    // New samples only: each one is placed by binary search, so samples need not arrive in column
    // order here.
    for (size_t i = traites; i < n; ++i) {
      // Only the crosses that reach into the axes are kept.
      const double d = decalage(xs[i]);
      if (!(d >= 0 && d < nombre)) continue;
      const double py = pixel_y(ys[i]);
      if (!(py >= haut && py <= bas)) continue;
      const double px = axe_x->coordToPixel(xs[i]);
      const int rangee = rangee_de(py);
      // Remembers the leftmost column changed, from which `traits_gardes` rebuilds.
      changee_ = std::min(changee_, static_cast<size_t>(d));
      auto& groupes = colonnes[static_cast<size_t>(d)];
      // Finds the group of this row, or where to insert one so rows stay in increasing order.
      auto g =
          std::lower_bound(groupes.begin(), groupes.end(), rangee, [](const Groupe& a, int v) { return a.rangee < v; });
      if (g == groupes.end() || g->rangee != rangee) {
        groupes.insert(g, {rangee, px, px, py, py});
      } else {
        g->gauche = std::min(g->gauche, px);
        g->droite = std::max(g->droite, px);
        g->haut = std::min(g->haut, py);
        g->bas = std::max(g->bas, py);
      }
    }
    traites = n;
    return;
  }
  // Column by column: times never decrease, so a column's samples follow each other and
  // a group's leftmost and rightmost samples are its first and last.
  const int rangee_haute = rangee_de(haut) - 1;
  // One slot per row from `rangee_haute` to one past the bottom of the reach, all -1 meaning no
  // group yet.
  place_.assign(static_cast<size_t>(std::max(0, rangee_de(bas) + 2 - rangee_haute)), -1);
  // Binary search over the times, which must not decrease: the first sample not left of column 0.
  size_t debut = static_cast<size_t>(std::partition_point(xs, xs + n, [&](double x) { return decalage(x) < 0; }) - xs);
  for (size_t k = 0; k < colonnes.size() && debut < n; ++k) {
    const double suivante = static_cast<double>(k + 1);
    // Samples of column k end where the column index reaches k + 1.
    const size_t fin = static_cast<size_t>(
        std::partition_point(xs + debut, xs + n, [&](double x) { return decalage(x) < suivante; }) - xs);
    brouillons_.clear();
    for (size_t i = debut; i < fin; ++i) {
      const double py = pixel_y(ys[i]);
      if (!(py >= haut && py <= bas)) continue;
      const int rangee = rangee_de(py);
      // Row slot for the lookup, clamped so a row rounded just past the reach cannot index outside
      // `place_`.
      const size_t r = static_cast<size_t>(std::clamp(rangee - rangee_haute, 0, static_cast<int>(place_.size()) - 1));
      int& g = place_[r];
      if (g < 0) {
        g = static_cast<int>(brouillons_.size());
        brouillons_.push_back({rangee, i, i, py, py});
      } else {
        Brouillon& b = brouillons_[static_cast<size_t>(g)];
        b.dernier = i;
        b.haut = std::min(b.haut, py);
        b.bas = std::max(b.bas, py);
      }
    }
    std::sort(brouillons_.begin(), brouillons_.end(),
              [](const Brouillon& a, const Brouillon& b) { return a.rangee < b.rangee; });
    auto& groupes = colonnes[k];
    groupes.reserve(brouillons_.size());
    for (const Brouillon& b : brouillons_) {
      // Only the slots used by this column are reset to -1, so `place_` is clean for the next
      // column without refilling it whole.
      place_[static_cast<size_t>(std::clamp(b.rangee - rangee_haute, 0, static_cast<int>(place_.size()) - 1))] = -1;
      // Left and right pixels come from the first and last sample, which is why the times must not
      // decrease.
      groupes.push_back(
          {b.rangee, axe_x->coordToPixel(xs[b.premier]), axe_x->coordToPixel(xs[b.dernier]), b.haut, b.bas});
    }
    debut = fin;
  }
  traites = n;
}

// Each group yields up to four bars: top and bottom horizontals spanning its left and right
// samples widened by `demi`, and left and right verticals spanning its top and bottom widened by
// `demi`; a bar is left out when the two it would repeat coincide.
size_t ReductionCroix::traits_colonne(const std::vector<Groupe>& groupes, double demi, const QRectF& cadre,
                                      std::vector<QLineF>& t) {
  size_t croix = 0;
  auto dedans = [&](double x, double y) {
    return x >= cadre.left() && x <= cadre.right() && y >= cadre.top() && y <= cadre.bottom();
  };
  auto ajouter = [&](double x1, double y1, double x2, double y2) {
    // Most bars lie wholly inside: nothing to cut.
    if (dedans(x1, y1) && dedans(x2, y2)) {
      t.emplace_back(x1, y1, x2, y2);
      return;
    }
    QPointF a(x1, y1), b(x2, y2);
    bool debut_coupe, fin_coupe;
    // Bars that cross the frame's edge are cut to it; `couper` reports whether any part remains,
    // and a bar wholly outside adds nothing.
    if (couper(a, b, cadre, debut_coupe, fin_coupe)) t.emplace_back(a, b);
  };
  for (const Groupe& g : groupes) {
    const size_t avant = t.size();
    ajouter(g.gauche - demi, g.haut, g.droite + demi, g.haut);
    if (g.bas != g.haut) ajouter(g.gauche - demi, g.bas, g.droite + demi, g.bas);
    ajouter(g.gauche, g.haut - demi, g.gauche, g.bas + demi);
    if (g.droite != g.gauche) ajouter(g.droite, g.haut - demi, g.droite, g.bas + demi);
    // The fold keeps crosses farther off than these reach.
    if (t.size() > avant) ++croix;
  }
  return croix;
}

std::vector<QLineF> ReductionCroix::traits(double demi, const QRectF& cadre, size_t& croix) const {
  std::vector<QLineF> t;
  croix = 0;
  for (const auto& groupes : colonnes) croix += traits_colonne(groupes, demi, cadre, t);
  return t;
}

// Reuses the previous bar list up to the first changed column, whose start is in `debuts_traits_`
// and whose crosses before it are in `croix_avant_`, and rebuilds from there.
ReductionCroix::Liste ReductionCroix::traits_gardes(double demi, const QRectF& cadre) {
  const size_t nombre = colonnes.size();
  // Exactly: QRectF's own comparison is fuzzy.
  if (demi != demi_traits_ || cadre.left() != cadre_traits_.left() || cadre.right() != cadre_traits_.right() ||
      cadre.top() != cadre_traits_.top() || cadre.bottom() != cadre_traits_.bottom())
    traits_a_refaire_ = true;
  // A changed size or frame, or a fresh fold, rebuilds from column 0; otherwise it rebuilds from
  // the first column touched, and from `nombre`, which adds nothing, when none was.
  size_t k = traits_a_refaire_ ? 0 : std::min(changee_, nombre);
  debuts_traits_.resize(nombre + 1);
  croix_avant_.resize(nombre + 1);
  if (k == 0) {
    traits_.clear();
    croix_avant_[0] = 0;
  } else {
    // Drops the bars of column k and after; everything before it is still valid because the column
    // count only changes together with `traits_a_refaire_`.
    traits_.resize(debuts_traits_[k]);
  }
  const size_t depuis = traits_.size();
  for (; k < nombre; ++k) {
    debuts_traits_[k] = traits_.size();
    croix_avant_[k + 1] = croix_avant_[k] + traits_colonne(colonnes[k], demi, cadre, traits_);
  }
  debuts_traits_[nombre] = traits_.size();
  demi_traits_ = demi;
  cadre_traits_ = cadre;
  traits_a_refaire_ = false;
  // Setting `changee_` to the column count marks no column as touched until the next fold.
  changee_ = nombre;
  // The counter is increased before use and starts at 0, so the first list is numbered 1.
  return {&traits_, croix_avant_[nombre], depuis, ++appels_};
}

namespace {

// What a bar of crosses of half size `demi` spans in x, from where it lies in a column:
// a bar lies within its column widened by `demi` each side, so the bars of earlier
// columns end less than this past a bar's left end.
double etendue_colonne(double demi) {
  // With demi = 3 a bar spans at most 8 pixels past its left end within its column.
  return 2 * demi + 2;
}

}  // namespace

// Scans back from the last bar and stops once a bar's left end plus the column span falls short of
// the maximum so far, since every earlier bar ends before it; an empty list gives minus infinity.
double droite_traits(const std::vector<QLineF>& traits, double demi) {
  double droite = -std::numeric_limits<double>::infinity();
  for (size_t i = traits.size(); i-- > 0;) {
    const QLineF& t = traits[i];
    if (std::min(t.x1(), t.x2()) + etendue_colonne(demi) < droite) break;
    droite = std::max({droite, t.x1(), t.x2()});
  }
  return droite;
}

// Walks back while a bar could still reach x: with demi = 3 and x = 100 it stops after a bar whose
// left end is below 92, and returns the index just after it.
size_t premier_trait(const std::vector<QLineF>& traits, double demi, double x) {
  size_t i = traits.size();
  while (i > 0 && !(std::min(traits[i - 1].x1(), traits[i - 1].x2()) + etendue_colonne(demi) < x)) --i;
  return i;
}

namespace {

// x * a / 255, rounded, on each byte of a pixel, as Qt's raster engine blends.
inline QRgb multiplier(QRgb x, uint a) {
  // Red and blue are handled together in one word, each in its own 16-bit lane, then alpha and
  // green the same way.
  uint t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
  x &= 0xff00ff00;
  return x | t;
}

// The bars as a picture on the raster engine fills them, each on its own: a pixel is
// covered by the share of its area inside the bar, and the clip takes whole pixels.
// Far quicker than the painter for thousands of small rectangles.
bool remplir_sur_image(QCPPainter* painter, const std::vector<QRectF>& barres, const QColor& couleur) {
  // Returns false, leaving the drawing to the painter, unless the target is an antialiased raster
  // image in premultiplied ARGB32 with only translation and positive scaling, and the colour is
  // opaque.
  QPaintDevice* appareil = painter->device();
  if (!appareil || appareil->devType() != QInternal::Image || !painter->paintEngine() ||
      painter->paintEngine()->type() != QPaintEngine::Raster || !painter->testRenderHint(QPainter::Antialiasing))
    return false;
  auto* image = static_cast<QImage*>(appareil);
  const QTransform m = painter->deviceTransform();
  if (image->format() != QImage::Format_ARGB32_Premultiplied || m.type() > QTransform::TxScale || m.m11() <= 0 ||
      m.m22() <= 0 || couleur.alpha() != 255)
    return false;
  QRect clip = image->rect();
  if (painter->hasClipping()) {
    const QRectF c = m.mapRect(painter->clipBoundingRect());
    // The clip's bounds in device pixels, rounded to whole pixels; QRect's right and bottom are
    // inclusive, hence the -1.
    clip &= QRect(QPoint(qRound(c.left()), qRound(c.top())), QPoint(qRound(c.right()) - 1, qRound(c.bottom()) - 1));
  }
  // Nothing can be painted, yet the fill counts as done, so the caller does not draw it again.
  if (clip.isEmpty()) return true;
  const QRgb source = couleur.rgba();
  uchar* const pixels = image->bits();
  const qsizetype pas = image->bytesPerLine();
  std::vector<QRectF> dans_l_image;
  dans_l_image.reserve(barres.size());
  for (const QRectF& b : barres) {
    const QRectF r = m.mapRect(b);
    const double gauche = std::max(r.left(), static_cast<double>(clip.left()));
    // Continuous edges: the last clipped pixel column ends at clip.right() + 1.
    const double droite = std::min(r.right(), static_cast<double>(clip.right() + 1));
    const double haut = std::max(r.top(), static_cast<double>(clip.top()));
    const double bas = std::min(r.bottom(), static_cast<double>(clip.bottom() + 1));
    if (gauche < droite && haut < bas) dans_l_image.emplace_back(QPointF(gauche, haut), QPointF(droite, bas));
  }
  // The bars are one colour: a pixel's bars together let through the product of what
  // each lets through, so that share is gathered first and blended once. Tiles of
  // columns, each with the bars that reach it, are filled side by side, each in a small
  // buffer that stays in the cache.
  constexpr int tuile = 64;
  // Tiles 64 pixels wide: a 130-pixel clip gives 3.
  const int tuiles = (clip.width() + tuile - 1) / tuile;
  auto tuile_de = [&](double x) { return std::clamp(static_cast<int>(x - clip.left()) / tuile, 0, tuiles - 1); };
  std::vector<size_t> debuts(static_cast<size_t>(tuiles) + 1, 0);
  for (const QRectF& r : dans_l_image)
    for (int t = tuile_de(r.left()); t <= tuile_de(std::ceil(r.right()) - 1); ++t) ++debuts[static_cast<size_t>(t) + 1];
  for (size_t t = 1; t < debuts.size(); ++t) debuts[t] += debuts[t - 1];
  std::vector<uint32_t> par_tuile(debuts.back());
  {
    // Write positions per tile, starting at each tile's start.
    std::vector<size_t> place(debuts.begin(), debuts.end() - 1);
    for (size_t k = 0; k < dans_l_image.size(); ++k) {
      const QRectF& r = dans_l_image[k];
      for (int t = tuile_de(r.left()); t <= tuile_de(std::ceil(r.right()) - 1); ++t)
        par_tuile[place[static_cast<size_t>(t)]++] = static_cast<uint32_t>(k);
    }
  }
  // Hands out tiles one at a time to whichever thread asks next; tiles share no pixels, so the
  // threads never write the same pixel.
  std::atomic<int> suivante{0};
  auto remplir_tuiles = [&] {
    // Buffers of each thread, sized for one tile the clip's height tall.
    std::vector<float> passe(static_cast<size_t>(tuile) * static_cast<size_t>(clip.height()));
    std::vector<float> couverture_x(tuile), passe_pleine(tuile);
    for (int t = suivante++; t < tuiles; t = suivante++) {
      const size_t premiere = debuts[static_cast<size_t>(t)], fin_tuile = debuts[static_cast<size_t>(t) + 1];
      if (premiere == fin_tuile) continue;
      const int debut = clip.left() + t * tuile, fin = std::min(debut + tuile, clip.right() + 1);
      // Only the rows the tile's bars reach are cleared and blended.
      int haut = clip.bottom() + 1, bas = clip.top() - 1;
      for (size_t k = premiere; k < fin_tuile; ++k) {
        const QRectF& r = dans_l_image[par_tuile[k]];
        haut = std::min(haut, static_cast<int>(std::floor(r.top())));
        bas = std::max(bas, static_cast<int>(std::ceil(r.bottom())) - 1);
      }
      // passe[(j - haut) * tuile + (i - debut)]: what pixel (i, j) lets through.
      std::fill_n(passe.data(), static_cast<size_t>(bas - haut + 1) * tuile, 1.0f);
      for (size_t k = premiere; k < fin_tuile; ++k) {
        const QRectF& r = dans_l_image[par_tuile[k]];
        const double gauche = std::max(r.left(), static_cast<double>(debut));
        const double droite = std::min(r.right(), static_cast<double>(fin));
        if (!(gauche < droite)) continue;
        const int i0 = static_cast<int>(std::floor(gauche)), i1 = static_cast<int>(std::ceil(droite));
        const int j0 = static_cast<int>(std::floor(r.top())), j1 = static_cast<int>(std::ceil(r.bottom()));
        const size_t largeur = static_cast<size_t>(i1 - i0);
        // Share of each pixel column inside the bar: from 10.25 to 12.5 gives 0.75, 1 and 0.5 for
        // columns 10, 11 and 12.
        for (int i = i0; i < i1; ++i) {
          couverture_x[static_cast<size_t>(i - i0)] =
              static_cast<float>(std::min(droite, i + 1.0) - std::max(gauche, static_cast<double>(i)));
          passe_pleine[static_cast<size_t>(i - i0)] = 1.0f - couverture_x[static_cast<size_t>(i - i0)];
        }
        for (int j = j0; j < j1; ++j) {
          float* ligne = passe.data() + static_cast<size_t>(j - haut) * tuile + (i0 - debut);
          // The rows between the first and the last are wholly covered in height: the
          // same share of each column goes through.
          if (j > j0 && j + 1 < j1) {
            // Skips the row height share, which is 1 here.
            for (size_t i = 0; i < largeur; ++i) ligne[i] *= passe_pleine[i];
            continue;
          }
          // The first and last rows are partly covered in height, and a pixel's share is the
          // product of both shares.
          const float couverture_y =
              static_cast<float>(std::min(r.bottom(), j + 1.0) - std::max(r.top(), static_cast<double>(j)));
          for (size_t i = 0; i < largeur; ++i) ligne[i] *= 1.0f - couverture_x[i] * couverture_y;
        }
      }
      for (int j = haut; j <= bas; ++j) {
        const float* ligne_passe = passe.data() + static_cast<size_t>(j - haut) * tuile;
        auto* ligne = reinterpret_cast<QRgb*>(pixels + j * pas);
        for (int i = debut; i < fin; ++i) {
          // Coverage is one minus what gets through, scaled to 0–255 and rounded.
          const uint a = static_cast<uint>((1.0f - ligne_passe[i - debut]) * 255 + 0.5f);
          if (a == 0) continue;
          QRgb& p = ligne[i];
          if (a >= 255) {
            p = source;
          } else {
            const QRgb c = multiplier(source, a);
            // Source-over on premultiplied pixels: the colour scaled by coverage, plus the pixel
            // scaled by what the colour leaves.
            p = c + multiplier(p, 255 - qAlpha(c));
          }
        }
      }
    }
  };
  // Tens of thousands of bars (a dense curve in crosses) are shared out.
  const int coeurs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // One thread per 20000 bars, at most 4 and at most the cores: 50000 bars gives 2, this one and
  // one more.
  const int fils_voulus = std::clamp(static_cast<int>(dans_l_image.size() / 20000), 1, std::min(4, coeurs));
  std::vector<std::thread> fils;
  for (int k = 1; k < fils_voulus; ++k) {
    try {
      fils.emplace_back(remplir_tuiles);
    } catch (const std::system_error&) {
      // A thread that cannot be started is left out: the calling thread takes whatever tiles
      // remain.
      break;
    }
  }
  // The calling thread fills tiles too, so all of them get done even with no extra thread.
  remplir_tuiles();
  for (std::thread& f : fils) f.join();
  return true;
}

}  // namespace

void remplir_traits(QCPPainter* painter, const std::vector<QLineF>& traits, size_t premier, const QColor& couleur,
                    double epaisseur) {
  // No bar from `premier` on: nothing to draw.
  if (premier >= traits.size()) return;
  const double h = epaisseur / 2;
  std::vector<QRectF> barres;
  barres.reserve(traits.size() - premier);
  for (size_t i = premier; i < traits.size(); ++i) {
    const QLineF& t = traits[i];
    // Bars are along an axis: equal y means horizontal, anything else is taken as vertical.
    const bool horizontal = t.y1() == t.y2();
    // Widened by half the width across the bar only, as a flat cap does not extend along it.
    barres.push_back(QRectF(t.p1(), t.p2())
                         .normalized()
                         .adjusted(horizontal ? 0 : -h, horizontal ? -h : 0, horizontal ? 0 : h, horizontal ? h : 0));
  }
  // The fast fill succeeded, or there was nothing to paint.
  if (remplir_sur_image(painter, barres, couleur)) return;
  painter->setPen(Qt::NoPen);
  painter->setBrush(couleur);
  painter->drawRects(barres.data(), static_cast<int>(barres.size()));
  // The brush is cleared so later drawing on this painter does not fill.
  painter->setBrush(Qt::NoBrush);
}
