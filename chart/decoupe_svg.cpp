/*
 * Draws polylines and axis-aligned bars under a rectangular clip on an SVG painter by cutting the
 * geometry itself rather than leaving the cut to the clip. `polyligne` keeps segments whose cut is
 * nearly square to the edge as flat-capped path pieces with round discs at uncut ends, and fills
 * the other crossing segments as clipped bands and discs. `traits` fills crossing bars as
 * rectangles cut to the clip. On any other engine, or without a clip, both draw as usual.
 */
#include "chart/decoupe_svg.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "chart/geometrie_courbe.h"

// Active only for a clipped painter on the SVG engine; the clip is kept as its bounding rectangle.
DecoupeSvg::DecoupeSvg(QCPPainter* painter) {
  const QPaintEngine* moteur = painter->paintEngine();
  active_ = painter->hasClipping() && moteur && moteur->type() == QPaintEngine::SVG;
  if (active_) zone_ = painter->clipBoundingRect();
}

void DecoupeSvg::polyligne(QCPPainter* painter, const QPointF* points, int n) const {
  if (n < 2) return;
  const double h = painter->pen().widthF() / 2;
  // Inactive, or the whole polyline and its pen width lie inside the clip with a pixel to spare:
  // drawn as one polyline.
  if (!active_ || dedans(points, n, h)) {
    painter->drawPolyline(points, n);
    return;
  }
  // The round pen's stroke is the union of each segment's band and of a disc at each
  // point. A segment that crosses the clip's edge nearly square to it is cut there and
  // drawn with a flat end, which overhangs the edge by a fraction of a pixel; the
  // segments inside join it in one path, and a disc rounds each end not cut. Any other
  // segment crossing the edge has its band and discs filled cut to the clip.
  QPen plat = painter->pen();
  plat.setCapStyle(Qt::FlatCap);
  QPainterPath chemin;
  std::vector<QPointF> bouts;
  bool ouvert = false;  // the path ends at points[i - 1], not cut
  for (int i = 1; i < n; ++i) {
    const QPointF a = points[i - 1], b = points[i];
    // A segment wholly inside extends the current path; a new path's start is a round end.
    if (dedans(points + i - 1, 2, h)) {
      if (!ouvert) {
        chemin.moveTo(a);
        bouts.push_back(a);
      }
      chemin.lineTo(b);
      ouvert = true;
      continue;
    }
    QPointF a2 = a, b2 = b;
    bool debut_coupe = false, fin_coupe = false;
    // A cut that is nearly square to the edge joins the flat-capped path.
    if (couper(a2, b2, zone_, debut_coupe, fin_coupe) && coupe_nette(a, b, a2, b2, debut_coupe, fin_coupe, h)) {
      // A cut start, or no open path, begins a new piece: the previous piece ends round at `a`,
      // and an uncut start is round too.
      if (debut_coupe || !ouvert) {
        if (ouvert) bouts.push_back(a);
        chemin.moveTo(a2);
        if (!debut_coupe) bouts.push_back(a2);
      }
      chemin.lineTo(b2);
      ouvert = !fin_coupe;
      continue;
    }
    // Any other crossing segment closes the current piece with a round end at `a` and is filled as
    // its band cut to the clip.
    if (ouvert) bouts.push_back(a);
    ouvert = false;
    remplir(painter, couper_polygone(bande(a, b, h), zone_));
    // Discs only for ends within half the pen width of the clip, as farther ones cannot touch it.
    for (const QPointF& bout : {a, b})
      if (zone_.adjusted(-h, -h, h, h).contains(bout)) remplir(painter, couper_polygone(disque(bout, h), zone_));
  }
  // The last piece ends round at the last point.
  if (ouvert) bouts.push_back(points[n - 1]);
  const QPen rond = painter->pen();
  painter->setPen(plat);
  painter->drawPath(chemin);
  painter->setPen(rond);
  for (const QPointF& bout : bouts) {
    // Discs wholly inside are drawn as ellipses; the others as polygons cut to the clip.
    if (dedans(&bout, 1, h))
      remplir(painter, bout, h);
    else
      remplir(painter, couper_polygone(disque(bout, h), zone_));
  }
}

void DecoupeSvg::traits(QCPPainter* painter, const QLineF* traits, size_t n) const {
  if (!active_) {
    painter->drawLines(traits, static_cast<int>(n));
    return;
  }
  // Flat-capped bars along the axes: each is a rectangle.
  const double h = painter->pen().widthF() / 2;
  std::vector<QLineF> entiers;
  for (const QLineF& trait : std::span(traits, n)) {
    const QPointF bouts[2] = {trait.p1(), trait.p2()};
    // Bars inside the clip with margin are kept to draw together in one call.
    if (dedans(bouts, 2, h)) {
      entiers.push_back(trait);
      continue;
    }
    const bool horizontal = trait.y1() == trait.y2();
    const QRectF barre =
        QRectF(trait.p1(), trait.p2())
            .normalized()
            .adjusted(horizontal ? 0 : -h, horizontal ? -h : 0, horizontal ? 0 : h, horizontal ? h : 0);
    const QRectF coupee = barre & zone_;
    // The rest are filled as their flat-capped rectangle cut to the clip, in the pen's brush.
    if (!coupee.isEmpty()) painter->fillRect(coupee, painter->pen().brush());
  }
  if (!entiers.empty()) painter->drawLines(entiers.data(), static_cast<int>(entiers.size()));
}

// True when the points' bounding box, grown by `portee` plus one pixel, fits in the clip; at least
// one point is needed.
bool DecoupeSvg::dedans(const QPointF* points, int n, double portee) const {
  double gauche = points[0].x(), droite = gauche, haut = points[0].y(), bas = haut;
  for (int i = 1; i < n; ++i) {
    gauche = std::min(gauche, points[i].x());
    droite = std::max(droite, points[i].x());
    haut = std::min(haut, points[i].y());
    bas = std::max(bas, points[i].y());
  }
  const double marge = portee + 1;
  return zone_.contains(QRectF(QPointF(gauche, haut), QPointF(droite, bas)).adjusted(-marge, -marge, marge, marge));
}

// Fewer than three vertices enclose no area, so nothing is filled.
void DecoupeSvg::remplir(QCPPainter* painter, const QPolygonF& forme) const {
  if (forme.size() < 3) return;
  const QBrush brosse = painter->pen().brush();
  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(brosse);
  painter->drawPolygon(forme);
  painter->restore();
}

// A flat end cut square to the segment overhangs the edge by h times the segment's slant to the
// edge's normal: with h = 1.5, a segment 10° off the normal overhangs 0.26 pixels and is refused,
// as the limit is 0.25.
bool DecoupeSvg::coupe_nette(const QPointF& a, const QPointF& b, const QPointF& a2, const QPointF& b2, bool debut_coupe,
                             bool fin_coupe, double h) const {
  const QPointF d = b - a;
  const double longueur = std::hypot(d.x(), d.y());
  if (longueur == 0) return false;
  const double marge = h + 1;
  double gauche = std::min(a2.x(), b2.x()) - marge, droite = std::max(a2.x(), b2.x()) + marge;
  double haut = std::min(a2.y(), b2.y()) - marge, bas = std::max(a2.y(), b2.y()) + marge;
  for (const auto& [bout, coupe] : {std::pair{a2, debut_coupe}, std::pair{b2, fin_coupe}}) {
    if (!coupe) continue;
    const bool sur_haut = std::abs(bout.y() - zone_.top()) < 1e-9;
    const bool sur_bas = std::abs(bout.y() - zone_.bottom()) < 1e-9;
    const bool sur_gauche = std::abs(bout.x() - zone_.left()) < 1e-9;
    const bool sur_droite = std::abs(bout.x() - zone_.right()) < 1e-9;
    const double biais = (sur_haut || sur_bas ? std::abs(d.x()) : std::abs(d.y())) / longueur;
    if (h * biais > 0.25) return false;
    // At a cut end the box's side is moved onto the edge, as nothing but the small overhang goes
    // past it; every other side keeps its margin and must fit inside.
    if (sur_haut) haut = std::max(haut, zone_.top());
    if (sur_bas) bas = std::min(bas, zone_.bottom());
    if (sur_gauche) gauche = std::max(gauche, zone_.left());
    if (sur_droite) droite = std::min(droite, zone_.right());
  }
  return zone_.contains(QRectF(QPointF(gauche, haut), QPointF(droite, bas)));
}

// A round end: a filled disc of half the pen width in the pen's brush.
void DecoupeSvg::remplir(QCPPainter* painter, const QPointF& centre, double h) const {
  const QBrush brosse = painter->pen().brush();
  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(brosse);
  painter->drawEllipse(centre, h, h);
  painter->restore();
}
