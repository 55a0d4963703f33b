#include "chart/trace_courbe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "chart/decoupe_svg.h"
#include "chart/stylo_courbe.h"

namespace {

// Consecutive chunks share their end point; short polylines keep Qt's stroker fast.
constexpr int taille_morceau = 32;

// Outline points a band's piece holds at least when filled.
constexpr size_t taille_piece = 256;

// Qt strokes the lines of one drawLines call in groups of 16 as one shape: a part drawn
// again starts at the same group boundary, so overlapping lines blend as they did.
size_t groupe_entier(size_t i) {
  return i / 16 * 16;
}

}  // namespace

void tracer_chemin(QCPPainter* painter, const Chemin& chemin, double depuis, const QPen& stylo, const QRectF& axes) {
  const double largeur = stylo.widthF();
  painter->setPen(stylo);
  painter->setBrush(Qt::NoBrush);
  const DecoupeSvg decoupe(painter);
  const std::vector<QPointF>& points = chemin.points;
  // Only what reaches x = `depuis` or beyond: the segments from the last point left of
  // it, less the pen's reach, on.
  size_t premier = 0;
  if (depuis > -infini) {
    const auto suivant = std::lower_bound(points.begin(), points.end(), depuis - portee_stylo(largeur),
                                          [](const QPointF& q, double x) { return q.x() < x; });
    premier = std::max<size_t>(1, static_cast<size_t>(suivant - points.begin())) - 1;
  }
  // Qt's raster engine strokes a long segment with a wide round pen very slowly, and a
  // curve leaving the axes is made of such: there a long segment is drawn as a flat
  // line with a disc at each end, which covers the same pixels.
  const QPaintEngine* moteur = painter->paintEngine();
  const double echelle = std::sqrt(std::abs(painter->deviceTransform().determinant()));
  const double long_mini =
      moteur && moteur->type() == QPaintEngine::Raster && echelle > 0 ? std::max(12.0 / echelle, 4 * largeur) : infini;
  std::vector<QLineF> longs;
  // Which ends of each long segment need a disc: a chunk's round end already covers
  // the point where it meets one.
  std::vector<std::pair<bool, bool>> disques;
  size_t premier_long = SIZE_MAX;
  auto est_long = [&](size_t i) {
    const QPointF d = points[i] - points[i - 1];
    return std::hypot(d.x(), d.y()) > long_mini;
  };
  for (size_t k = 0; k < chemin.debuts.size(); ++k) {
    const size_t fin = k + 1 < chemin.debuts.size() ? chemin.debuts[k + 1] : points.size();
    const size_t debut_troncon = chemin.debuts[k];
    size_t debut = debut_troncon;
    // Chunks are cut the same way whatever is drawn, so a part drawn again matches.
    auto fermer = [&](size_t dernier) {
      if (dernier > debut && dernier >= premier + 1)
        decoupe.polyligne(painter, points.data() + debut, static_cast<int>(dernier - debut + 1));
    };
    for (size_t i = debut + 1; i < fin; ++i) {
      if (est_long(i)) {
        fermer(i - 1);
        if (i >= premier + 1) premier_long = std::min(premier_long, longs.size());
        longs.emplace_back(points[i - 1], points[i]);
        disques.emplace_back(i - 1 == debut_troncon || est_long(i - 1), i + 1 == fin || est_long(i + 1));
        debut = i;
      } else if (i - debut == taille_morceau) {
        fermer(i);
        debut = i;
      }
    }
    fermer(fin - 1);
  }
  if (premier_long >= longs.size()) return;
  QPen plat = stylo;
  plat.setCapStyle(Qt::FlatCap);
  painter->setPen(plat);
  const size_t debut_longs = groupe_entier(premier_long);
  painter->drawLines(longs.data() + debut_longs, static_cast<int>(longs.size() - debut_longs));
  painter->setPen(Qt::NoPen);
  painter->setBrush(stylo.color());
  const double rayon = largeur / 2;
  // An end cut at the edge of what is kept lies too far off the axes to show.
  const QRectF visible = axes.adjusted(-rayon - 1, -rayon - 1, rayon + 1, rayon + 1);
  QPointF precedent(infini, infini);
  for (size_t j = debut_longs; j < longs.size(); ++j)
    for (const auto& [bout, disque] :
         {std::pair{longs[j].p1(), disques[j].first}, std::pair{longs[j].p2(), disques[j].second}}) {
      if (!disque || bout == precedent || !visible.contains(bout)) continue;
      painter->drawEllipse(bout, rayon, rayon);
      precedent = bout;
    }
  painter->setBrush(Qt::NoBrush);
}

void remplir_bandes(QCPPainter* painter, const std::vector<ProfilBande>& bandes, double depuis, const QColor& couleur) {
  painter->setPen(Qt::NoPen);
  painter->setBrush(couleur);
  // Qt's raster engine fills a long outline in time that grows much faster than its
  // length: a band is filled in pieces cut where the outline has a point on a device
  // pixel's edge, so that each pixel lies in one piece and comes out as when filled whole.
  const QPaintEngine* moteur = painter->paintEngine();
  const QTransform vers_appareil = painter->deviceTransform();
  const bool par_morceaux = moteur && moteur->type() == QPaintEngine::Raster &&
                            vers_appareil.type() <= QTransform::TxScale && vers_appareil.m11() > 0;
  auto sur_bord = [&](double x) {
    const double a = vers_appareil.m11() * x + vers_appareil.dx();
    return std::floor(a) == a;
  };
  for (const ProfilBande& bande : bandes) {
    if (bande.haut.empty() || bande.haut.back().x() < depuis - 2) continue;
    const size_t debut = premier_point(bande, depuis - 1), fin = bande.haut.size();
    if (!par_morceaux) {
      painter->drawPolygon(polygone(bande, debut, fin));
      continue;
    }
    size_t d = debut;
    for (size_t i = d + taille_piece; i + 1 < fin; ++i) {
      if (!sur_bord(bande.haut[i].x())) continue;
      painter->drawPolygon(polygone(bande, d, i + 1));
      d = i;
      i = d + taille_piece - 1;
    }
    painter->drawPolygon(polygone(bande, d, fin));
  }
  painter->setBrush(Qt::NoBrush);
}

void tracer_traits(QCPPainter* painter, const std::vector<QLineF>& traits, size_t premier, const QPen& stylo) {
  premier = groupe_entier(premier);
  if (premier >= traits.size()) return;
  painter->setPen(stylo);
  DecoupeSvg(painter).traits(painter, traits.data() + premier, traits.size() - premier);
}
