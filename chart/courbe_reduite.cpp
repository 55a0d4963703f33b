#include "chart/courbe_reduite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace {

// Consecutive chunks share their end point; short polylines keep Qt's stroker fast.
constexpr int taille_morceau = 32;
constexpr double infini = std::numeric_limits<double>::infinity();

// Cuts the segment a-b to `r` (Liang-Barsky); false when no part of it lies inside.
// `debut_coupe` and `fin_coupe` tell which ends were moved.
bool couper(QPointF& a, QPointF& b, const QRectF& r, bool& debut_coupe, bool& fin_coupe) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (!(q[i] >= 0)) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const QPointF depart = a;
  debut_coupe = t0 > 0;
  fin_coupe = t1 < 1;
  if (fin_coupe) b = QPointF(depart.x() + t1 * dx, depart.y() + t1 * dy);
  if (debut_coupe) a = QPointF(depart.x() + t0 * dx, depart.y() + t0 * dy);
  return true;
}

// A pixel position far off the axes stays finite, so the cutting can work with it.
double borne(double v) {
  return std::clamp(v, -1e300, 1e300);
}

// Sutherland-Hodgman: the convex polygon cut to the rectangle.
QPolygonF couper_polygone(const QPolygonF& polygone, const QRectF& r) {
  QPolygonF entree = polygone, sortie;
  for (int bord = 0; bord < 4; ++bord) {
    auto dedans = [&](const QPointF& p) {
      switch (bord) {
        case 0:
          return p.x() >= r.left();
        case 1:
          return p.x() <= r.right();
        case 2:
          return p.y() >= r.top();
        default:
          return p.y() <= r.bottom();
      }
    };
    auto croisement = [&](const QPointF& a, const QPointF& b) {
      double t;
      switch (bord) {
        case 0:
          t = (r.left() - a.x()) / (b.x() - a.x());
          break;
        case 1:
          t = (r.right() - a.x()) / (b.x() - a.x());
          break;
        case 2:
          t = (r.top() - a.y()) / (b.y() - a.y());
          break;
        default:
          t = (r.bottom() - a.y()) / (b.y() - a.y());
          break;
      }
      return a + (b - a) * t;
    };
    sortie.clear();
    for (int i = 0; i < entree.size(); ++i) {
      const QPointF& courant = entree[i];
      const QPointF& precedent = entree[(i + entree.size() - 1) % entree.size()];
      if (dedans(courant)) {
        if (!dedans(precedent)) sortie << croisement(precedent, courant);
        sortie << courant;
      } else if (dedans(precedent)) {
        sortie << croisement(precedent, courant);
      }
    }
    std::swap(entree, sortie);
    if (entree.isEmpty()) break;
  }
  return entree;
}

// Qt strokes the lines of one drawLines call in groups of 16 as one shape: a part drawn
// again starts at the same group boundary, so overlapping lines blend as they did.
size_t groupe_entier(size_t i) {
  return i / 16 * 16;
}

// What the round pen of half width `h` covers along a-b without its round ends: a
// rectangle; and around a point: a disc, as a polygon.
QPolygonF bande(const QPointF& a, const QPointF& b, double h) {
  const QPointF d = b - a;
  const double longueur = std::hypot(d.x(), d.y());
  if (longueur == 0) return {};
  const QPointF n(-d.y() / longueur * h, d.x() / longueur * h);
  return QPolygonF({a + n, b + n, b - n, a - n});
}

QPolygonF disque(const QPointF& c, double h) {
  constexpr int pas = 32;
  QPolygonF p;
  p.reserve(pas);
  for (int i = 0; i < pas; ++i) {
    const double t = 2 * std::numbers::pi * i / pas;
    p << c + QPointF(h * std::cos(t), h * std::sin(t));
  }
  return p;
}

// Qt's SVG writer drops the painter's clip, so a curve reaching past the axes would run
// over them. There the clip is applied to the shapes themselves: what lies inside is
// stroked as usual, a segment or bar crossing the edge becomes its outline cut to the
// clip. Every other device clips on its own.
class DecoupeSvg {
 public:
  explicit DecoupeSvg(QCPPainter* painter) {
    const QPaintEngine* moteur = painter->paintEngine();
    active_ = painter->hasClipping() && moteur && moteur->type() == QPaintEngine::SVG;
    if (active_) zone_ = painter->clipBoundingRect();
  }

  void polyligne(QCPPainter* painter, const QPointF* points, int n) const {
    if (n < 2) return;
    const double h = painter->pen().widthF() / 2;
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
      if (couper(a2, b2, zone_, debut_coupe, fin_coupe) && coupe_nette(a, b, a2, b2, debut_coupe, fin_coupe, h)) {
        if (debut_coupe || !ouvert) {
          if (ouvert) bouts.push_back(a);
          chemin.moveTo(a2);
          if (!debut_coupe) bouts.push_back(a2);
        }
        chemin.lineTo(b2);
        ouvert = !fin_coupe;
        continue;
      }
      if (ouvert) bouts.push_back(a);
      ouvert = false;
      remplir(painter, couper_polygone(bande(a, b, h), zone_));
      for (const QPointF& bout : {a, b})
        if (zone_.adjusted(-h, -h, h, h).contains(bout)) remplir(painter, couper_polygone(disque(bout, h), zone_));
    }
    if (ouvert) bouts.push_back(points[n - 1]);
    const QPen rond = painter->pen();
    painter->setPen(plat);
    painter->drawPath(chemin);
    painter->setPen(rond);
    for (const QPointF& bout : bouts) {
      if (dedans(&bout, 1, h))
        remplir(painter, bout, h);
      else
        remplir(painter, couper_polygone(disque(bout, h), zone_));
    }
  }

  void traits(QCPPainter* painter, const QLineF* traits, size_t n) const {
    if (!active_) {
      painter->drawLines(traits, static_cast<int>(n));
      return;
    }
    // Flat-capped bars along the axes: each is a rectangle.
    const double h = painter->pen().widthF() / 2;
    std::vector<QLineF> entiers;
    for (const QLineF& trait : std::span(traits, n)) {
      const QPointF bouts[2] = {trait.p1(), trait.p2()};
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
      if (!coupee.isEmpty()) painter->fillRect(coupee, painter->pen().brush());
    }
    if (!entiers.empty()) painter->drawLines(entiers.data(), static_cast<int>(entiers.size()));
  }

 private:
  // Whether the shape, with `portee` the reach of the pen around its points (a pixel
  // more for the anti-aliasing), lies inside the clip.
  bool dedans(const QPointF* points, int n, double portee) const {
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

  void remplir(QCPPainter* painter, const QPolygonF& forme) const {
    if (forme.size() < 3) return;
    const QBrush brosse = painter->pen().brush();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brosse);
    painter->drawPolygon(forme);
    painter->restore();
  }

  // Whether the segment a-b, cut to the clip as a2-b2, can be drawn cut with flat ends:
  // each cut end meets the clip's edge nearly square, overhanging it by at most a
  // quarter of a pixel, and the rest of its band lies inside.
  bool coupe_nette(const QPointF& a, const QPointF& b, const QPointF& a2, const QPointF& b2, bool debut_coupe,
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
      if (sur_haut) haut = std::max(haut, zone_.top());
      if (sur_bas) bas = std::min(bas, zone_.bottom());
      if (sur_gauche) gauche = std::max(gauche, zone_.left());
      if (sur_droite) droite = std::min(droite, zone_.right());
    }
    return zone_.contains(QRectF(QPointF(gauche, haut), QPointF(droite, bas)));
  }

  void remplir(QCPPainter* painter, const QPointF& centre, double h) const {
    const QBrush brosse = painter->pen().brush();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brosse);
    painter->drawEllipse(centre, h, h);
    painter->restore();
  }

  bool active_ = false;
  QRectF zone_;
};

}  // namespace

CourbeReduite::CourbeReduite(QCPAxis* axe_temps, QCPAxis* axe_valeurs, const DonneesGraphique* donnees, int indice,
                             size_t n)
    : QCPAbstractPlottable(axe_temps, axe_valeurs), donnees_(donnees), indice_(indice), n_(n) {
  setSelectable(QCP::stNone);
}

void CourbeReduite::definir_style(const QColor& couleur, double largeur_px, bool croix, double taille_croix_px,
                                  double epaisseur_croix_px) {
  couleur_ = couleur;
  largeur_ = largeur_px;
  croix_ = croix;
  taille_croix_ = taille_croix_px;
  epaisseur_croix_ = epaisseur_croix_px;
  QPen stylo(couleur, croix ? epaisseur_croix_px : largeur_px);
  stylo.setCapStyle(Qt::RoundCap);
  stylo.setJoinStyle(Qt::RoundJoin);
  setPen(stylo);
}

double CourbeReduite::selectTest(const QPointF&, bool, QVariant*) const {
  return -1;
}

QCPRange CourbeReduite::getKeyRange(bool& foundRange, QCP::SignDomain) const {
  foundRange = n_ > 0;
  return foundRange ? QCPRange(x(0), x(n_ - 1)) : QCPRange();
}

QCPRange CourbeReduite::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
  // The chart always sets its value range itself; scanning every sample is not worth it.
  foundRange = false;
  return {};
}

ReductionCourbe& CourbeReduite::mettre_a_jour_reduction(int px_gauche, int largeur) {
  ReductionCourbe& r = donnees_->reductions[indice_];
  QCPAxis* axe_x = keyAxis();
  const ReductionCourbe::Cle cle{axe_x->range().lower, axe_x->range().upper, px_gauche, largeur, donnees_->version};
  if (!(cle == r.cle) || n_ < r.traites) {
    r.cle = cle;
    r.traites = 0;
    r.colonnes.assign(static_cast<size_t>(std::max(largeur, 0)), ReductionCourbe::Colonne{});
    r.a_avant = r.a_apres = false;
  }
  if (largeur <= 0 || cle.x_max <= cle.x_min) {
    r.traites = n_;
    return r;
  }
  const double echelle = largeur / (cle.x_max - cle.x_min);
  const double* xs = donnees_->liste_temps.data();
  const double* ys = donnees_->temperatures[indice_].data();
  for (size_t i = r.traites; i < n_; ++i) {
    const double decalage = (xs[i] - cle.x_min) * echelle;
    if (decalage < 0) {
      r.a_avant = true;
      r.avant = i;
      continue;
    }
    if (decalage >= largeur) {
      // Times never decrease: the first sample past the right edge is the only one that can show.
      if (!r.a_apres) {
        r.a_apres = true;
        r.apres = i;
      }
      continue;
    }
    ReductionCourbe::Colonne& col = r.colonnes[static_cast<size_t>(decalage)];
    if (col.vide) {
      col = {i, i, i, i, {}, false};
    } else {
      if (ys[i] < ys[col.mini]) col.mini = i;
      if (ys[i] > ys[col.maxi]) col.maxi = i;
      // Keep the largest jumps: a step must stay upright even beside spikes.
      size_t saut = i;
      for (size_t& s : col.sauts) {
        if (s == 0 || std::abs(ys[saut] - ys[saut - 1]) > std::abs(ys[s] - ys[s - 1])) std::swap(s, saut);
        if (saut == 0) break;
      }
      col.dernier = i;
    }
  }
  r.traites = n_;
  return r;
}

void CourbeReduite::draw(QCPPainter* painter) {
  points_dessines_ = 0;
  QCPAxis* axe_x = keyAxis();
  QCPAxis* axe_y = valueAxis();
  if (!axe_x || !axe_y || n_ == 0) return;
  ReductionCourbe& r = donnees_->reductions[indice_];
  if (croix_) {
    dessiner_croix(painter, r);
    return;
  }
  const QRect rect = axe_x->axisRect()->rect();
  dessiner_lignes(painter, mettre_a_jour_reduction(rect.left(), rect.width()));
}

void CourbeReduite::chemin_reduit(const ReductionCourbe& r, const QRectF& cadre, Chemin& chemin) const {
  // Each column keeps its first and last samples, its lowest and highest with the
  // samples on either side, and its largest jumps, in time order: the path into and out
  // of a peak and across a step is the real one, so they keep their shape and place at
  // any pen width, and what the shortcuts between them leave out lies inside the band
  // the kept samples span.
  QCPAxis* axe_x = keyAxis();
  QCPAxis* axe_y = valueAxis();
  std::vector<QPointF> points;
  size_t dernier_ajoute = SIZE_MAX;
  auto ajouter = [&](size_t i) {
    if (i == dernier_ajoute) return;
    dernier_ajoute = i;
    points.emplace_back(borne(axe_x->coordToPixel(x(i))), borne(axe_y->coordToPixel(y(i))));
  };
  if (r.a_avant) ajouter(r.avant);
  std::array<size_t, 8 + 2 * ReductionCourbe::nombre_sauts> indices;
  for (const auto& col : r.colonnes) {
    if (col.vide) continue;
    size_t k = 0;
    auto garder = [&](size_t i) {
      if (i >= col.premier && i <= col.dernier) indices[k++] = i;
    };
    garder(col.premier);
    for (size_t extreme : {col.mini, col.maxi}) {
      garder(extreme - 1);
      garder(extreme);
      garder(extreme + 1);
    }
    for (size_t saut : col.sauts) {
      if (saut == 0) break;
      // A jump to or from the column's lowest or highest value repeats, within the
      // column, the stroke the extreme already draws (a loose probe's -127 every few
      // samples): one is enough.
      const double avant = y(saut - 1), apres = y(saut), bas = y(col.mini), haut = y(col.maxi);
      if (apres == bas || apres == haut || avant == bas || avant == haut) continue;
      garder(saut - 1);
      garder(saut);
    }
    garder(col.dernier);
    std::sort(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(k));
    for (size_t j = 0; j < k; ++j) ajouter(indices[j]);
  }
  if (r.a_apres) ajouter(r.apres);
  // Samples that all fall on one point still make a line, of no length, as they would
  // drawn one by one; a lone sample makes none.
  if (points.size() == 1 && n_ > 1) points.push_back(points[0]);

  // Only what the pen can bring into the axes is kept: each stretch inside `cadre`
  // becomes a path of its own.
  chemin.points.clear();
  chemin.debuts.clear();
  bool ouvert = false;  // the last point kept is the previous point itself
  for (size_t i = 1; i < points.size(); ++i) {
    QPointF a = points[i - 1], b = points[i];
    bool debut_coupe = false, fin_coupe = false;
    if (!couper(a, b, cadre, debut_coupe, fin_coupe)) {
      ouvert = false;
      continue;
    }
    if (!ouvert || debut_coupe) {
      chemin.debuts.push_back(chemin.points.size());
      chemin.points.push_back(a);
    }
    chemin.points.push_back(b);
    ouvert = !fin_coupe;
  }
}

void CourbeReduite::tracer(QCPPainter* painter, const Chemin& chemin, double depuis) const {
  painter->setPen(pen());
  painter->setBrush(Qt::NoBrush);
  const DecoupeSvg decoupe(painter);
  const std::vector<QPointF>& points = chemin.points;
  // Only what reaches x = `depuis` or beyond: the segments from the last point left of
  // it, less the pen's reach, on.
  size_t premier = 0;
  if (depuis > -infini) {
    const auto suivant = std::lower_bound(points.begin(), points.end(), depuis - (largeur_ / 2 + 2),
                                          [](const QPointF& q, double x) { return q.x() < x; });
    premier = std::max<size_t>(1, static_cast<size_t>(suivant - points.begin())) - 1;
  }
  // Qt's raster engine strokes a long segment with a wide round pen very slowly, and a
  // curve leaving the axes is made of such: there a long segment is drawn as a flat
  // line with a disc at each end, which covers the same pixels.
  const QPaintEngine* moteur = painter->paintEngine();
  const double echelle = std::sqrt(std::abs(painter->deviceTransform().determinant()));
  const double long_mini =
      moteur && moteur->type() == QPaintEngine::Raster && echelle > 0 ? std::max(12.0 / echelle, 4 * largeur_) : infini;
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
  QPen plat = pen();
  plat.setCapStyle(Qt::FlatCap);
  painter->setPen(plat);
  const size_t debut_longs = groupe_entier(premier_long);
  painter->drawLines(longs.data() + debut_longs, static_cast<int>(longs.size() - debut_longs));
  painter->setPen(Qt::NoPen);
  painter->setBrush(couleur_);
  const double rayon = largeur_ / 2;
  // An end cut at the edge of what is kept lies too far off the axes to show.
  const QRectF visible = QRectF(clipRect()).adjusted(-rayon - 1, -rayon - 1, rayon + 1, rayon + 1);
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

bool CourbeReduite::image_possible(QCPPainter* painter) const {
  return !painter->modes().testFlag(QCPPainter::pmVectorized) && !painter->modes().testFlag(QCPPainter::pmNoCaching) &&
         painter->device() &&
         (painter->device()->devType() == QInternal::Pixmap || painter->device()->devType() == QInternal::Image) &&
         painter->deviceTransform().type() <= QTransform::TxScale && painter->hasClipping();
}

template <class Changement, class Dessin>
void CourbeReduite::peindre_image(QCPPainter* painter, ReductionCourbe::Image& image, Changement changement,
                                  Dessin dessiner) {
  // On screen the drawing is kept as a picture of the axes and only its right end, where
  // new samples land, is drawn again: a wide pen along thousands of points is too slow
  // to stroke at every redraw.
  const QTransform vers_appareil = painter->deviceTransform();
  const QRect zone = vers_appareil.mapRect(painter->clipBoundingRect()).toAlignedRect();
  if (zone.isEmpty()) return;
  const ReductionCourbe::Image::Cle cle{zone, vers_appareil, painter->pen(),
                                        painter->testRenderHint(QPainter::Antialiasing)};
  double depuis = -infini;
  if (cle == image.cle && !image.pixels.isNull()) {
    depuis = changement();
  } else {
    image.pixels = QImage(zone.size(), QImage::Format_ARGB32_Premultiplied);
    image.pixels.fill(0);
    image.chemin.clear();
    image.debuts.clear();
    image.traits.clear();
    image.cle = cle;
  }
  if (depuis < infini) {
    int colonne = 0;
    if (depuis > -infini) {
      // Clamped before the cast: a change can lie far off the axes.
      const double x_appareil = std::floor(vers_appareil.map(QPointF(depuis, 0)).x()) - zone.x();
      colonne = static_cast<int>(std::clamp(x_appareil, 0.0, static_cast<double>(zone.width())));
    }
    // Qt rasterizes a wide line a little differently when it crosses the clip's edge:
    // the part is drawn whole, under the axes' clip alone, on a draft, and only its
    // columns from `colonne` on are copied into the picture.
    QImage& cible = colonne == 0 ? image.pixels : image.brouillon;
    if (cible.size() != image.pixels.size()) cible = QImage(zone.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cible.height(); ++y) {
      auto* ligne = reinterpret_cast<QRgb*>(cible.scanLine(y));
      std::fill(ligne + colonne, ligne + cible.width(), 0);
    }
    QCPPainter p(&cible);
    p.setRenderHint(QPainter::Antialiasing, cle.lisse);
    p.setTransform(vers_appareil * QTransform::fromTranslate(-zone.x(), -zone.y()));
    // The axes' clip as the chart sets it, so edge pixels come out as drawn directly.
    p.setClipRect(painter->clipBoundingRect());
    p.setPen(painter->pen());
    dessiner(&p, depuis);
    p.end();
    if (colonne > 0)
      for (int y = 0; y < cible.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(cible.constScanLine(y)) + colonne, cible.width() - colonne,
                    reinterpret_cast<QRgb*>(image.pixels.scanLine(y)) + colonne);
  }
  painter->save();
  painter->resetTransform();
  const double echelle = painter->device()->devicePixelRatioF();
  image.pixels.setDevicePixelRatio(echelle);
  painter->drawImage(QPointF(zone.x() / echelle, zone.y() / echelle), image.pixels);
  image.pixels.setDevicePixelRatio(1);
  painter->restore();
}

void CourbeReduite::dessiner_lignes(QCPPainter* painter, ReductionCourbe& r) {
  // The pen's reach, and two pixels more for the anti-aliasing: what is cut away beyond
  // it cannot show inside the axes.
  const double portee = largeur_ / 2 + 2;
  const QRectF axes = clipRect();
  Chemin chemin;
  chemin_reduit(r, axes.adjusted(-portee, -portee, portee, portee), chemin);
  points_dessines_ = chemin.points.size();
  if (!image_possible(painter)) {
    tracer(painter, chemin, -infini);
    return;
  }
  painter->setPen(pen());
  ReductionCourbe::Image& image = r.image;
  auto changement = [&]() {
    // The first point that differs from the picture's path, or starts a stretch in one
    // of them only.
    const size_t commun = std::min(chemin.points.size(), image.chemin.size());
    size_t k = 0;
    while (k < commun && chemin.points[k] == image.chemin[k]) ++k;
    const auto difference =
        std::mismatch(chemin.debuts.begin(), chemin.debuts.end(), image.debuts.begin(), image.debuts.end());
    if (difference.first != chemin.debuts.end()) k = std::min(k, *difference.first);
    if (difference.second != image.debuts.end()) k = std::min(k, *difference.second);
    if (k == chemin.points.size() && k == image.chemin.size()) return infini;
    // Whatever the pen drew from point k - 1 on goes.
    return k == 0 ? -infini : chemin.points[k - 1].x() - portee;
  };
  peindre_image(painter, image, changement, [&](QCPPainter* p, double depuis) { tracer(p, chemin, depuis); });
  image.chemin = std::move(chemin.points);
  image.debuts = std::move(chemin.debuts);
}

ReductionCourbe::Croix& CourbeReduite::mettre_a_jour_croix(const QRect& zone, double portee) {
  ReductionCourbe::Croix& c = donnees_->reductions[indice_].croix;
  QCPAxis* axe_x = keyAxis();
  QCPAxis* axe_y = valueAxis();
  const ReductionCourbe::Croix::Cle cle{
      axe_x->range().lower, axe_x->range().upper, axe_y->range().lower, axe_y->range().upper, zone, portee,
      donnees_->version};
  const int marge = static_cast<int>(std::ceil(portee)) + 1;
  if (!(cle == c.cle) || n_ < c.traites) {
    c.cle = cle;
    c.traites = 0;
    c.marge = marge;
    c.colonnes.assign(static_cast<size_t>(std::max(zone.width(), 0) + 2 * marge), {});
  }
  if (zone.width() <= 0 || cle.x_max <= cle.x_min) {
    c.traites = n_;
    return c;
  }
  const double echelle = zone.width() / (cle.x_max - cle.x_min);
  const double* xs = donnees_->liste_temps.data();
  const double* ys = donnees_->temperatures[indice_].data();
  const double haut = zone.top() - portee, bas = zone.bottom() + portee;
  const double colonnes = static_cast<double>(c.colonnes.size());
  for (size_t i = c.traites; i < n_; ++i) {
    // Only the crosses that reach into the axes are kept.
    const double decalage = std::floor((xs[i] - cle.x_min) * echelle) + marge;
    if (!(decalage >= 0 && decalage < colonnes)) continue;
    const double py = axe_y->coordToPixel(ys[i]);
    if (!(py >= haut && py <= bas)) continue;
    const double px = axe_x->coordToPixel(xs[i]);
    const int rangee = static_cast<int>(std::lround(py));
    auto& groupes = c.colonnes[static_cast<size_t>(decalage)];
    auto g = std::lower_bound(groupes.begin(), groupes.end(), rangee,
                              [](const ReductionCourbe::GroupeCroix& a, int v) { return a.rangee < v; });
    if (g == groupes.end() || g->rangee != rangee) {
      groupes.insert(g, {rangee, px, px, py, py});
    } else {
      g->gauche = std::min(g->gauche, px);
      g->droite = std::max(g->droite, px);
      g->haut = std::min(g->haut, py);
      g->bas = std::max(g->bas, py);
    }
  }
  c.traites = n_;
  return c;
}

void CourbeReduite::tracer_traits(QCPPainter* painter, const std::vector<QLineF>& traits, size_t premier) const {
  premier = groupe_entier(premier);
  if (premier >= traits.size()) return;
  QPen stylo(couleur_, epaisseur_croix_);
  stylo.setCapStyle(Qt::FlatCap);
  painter->setPen(stylo);
  DecoupeSvg(painter).traits(painter, traits.data() + premier, traits.size() - premier);
}

void CourbeReduite::dessiner_croix(QCPPainter* painter, ReductionCourbe& r) {
  // One cross per pixel a sample falls in: the samples of a column are grouped by pixel
  // row, and each group is drawn as the crosses at its corners, its bars reaching as far
  // as its samples' bars would.
  const double demi = taille_croix_ / 2.0;
  const double portee_trait = epaisseur_croix_ / 2 + 2;
  const QRectF axes = clipRect();
  const QRectF cadre = axes.adjusted(-portee_trait, -portee_trait, portee_trait, portee_trait);
  const ReductionCourbe::Croix& c = mettre_a_jour_croix(keyAxis()->axisRect()->rect(), demi + portee_trait);
  std::vector<QLineF> traits;
  size_t croix = 0;
  auto ajouter = [&](double x1, double y1, double x2, double y2) {
    QPointF a(x1, y1), b(x2, y2);
    bool debut_coupe, fin_coupe;
    if (couper(a, b, cadre, debut_coupe, fin_coupe)) traits.emplace_back(a, b);
  };
  for (const auto& groupes : c.colonnes)
    for (const auto& g : groupes) {
      ajouter(g.gauche - demi, g.haut, g.droite + demi, g.haut);
      if (g.bas != g.haut) ajouter(g.gauche - demi, g.bas, g.droite + demi, g.bas);
      ajouter(g.gauche, g.haut - demi, g.gauche, g.bas + demi);
      if (g.droite != g.gauche) ajouter(g.droite, g.haut - demi, g.droite, g.bas + demi);
      ++croix;
    }
  points_dessines_ = croix;
  applyScattersAntialiasingHint(painter);
  if (!image_possible(painter)) {
    tracer_traits(painter, traits, 0);
    return;
  }
  QPen stylo(couleur_, epaisseur_croix_);
  stylo.setCapStyle(Qt::FlatCap);
  painter->setPen(stylo);
  ReductionCourbe::Image& image = r.image;
  auto gauche = [](const QLineF& t) { return std::min(t.x1(), t.x2()); };
  auto changement = [&]() {
    const auto difference = std::mismatch(traits.begin(), traits.end(), image.traits.begin(), image.traits.end());
    if (difference.first == traits.end() && difference.second == image.traits.end()) return infini;
    // The bars from the first change on, in either drawing, go with the pen's reach.
    double depuis = infini;
    for (auto t = difference.first; t != traits.end(); ++t) depuis = std::min(depuis, gauche(*t));
    for (auto t = difference.second; t != image.traits.end(); ++t) depuis = std::min(depuis, gauche(*t));
    return depuis - portee_trait;
  };
  peindre_image(painter, image, changement, [&](QCPPainter* p, double depuis) {
    // From the first bar that reaches `depuis`: the ones after it that do not are
    // clipped away.
    size_t premier = 0;
    while (premier < traits.size() && std::max(traits[premier].x1(), traits[premier].x2()) + portee_trait < depuis)
      ++premier;
    tracer_traits(p, traits, premier);
  });
  image.traits = std::move(traits);
}

void CourbeReduite::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  painter->setBrush(Qt::NoBrush);
  if (croix_) {
    QPen stylo(couleur_, epaisseur_croix_);
    painter->setPen(stylo);
    const QPointF centre = rect.center();
    const double demi = taille_croix_ / 2.0;
    painter->drawLine(QLineF(centre.x() - demi, centre.y(), centre.x() + demi, centre.y()));
    painter->drawLine(QLineF(centre.x(), centre.y() - demi, centre.x(), centre.y() + demi));
  } else {
    painter->setPen(pen());
    painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
  }
}
