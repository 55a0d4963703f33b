#include "chart/courbe_reduite.h"

#include <algorithm>
#include <cmath>

namespace {

// Consecutive chunks share their end point; short polylines keep Qt's stroker fast.
constexpr int taille_morceau = 32;

// Qt's SVG writer drops the painter's clip, so a curve leaving its range would run over
// the axes and past the page. There the clip is applied to the shapes themselves: what
// lies inside is drawn as usual, what crosses the edge becomes its outline cut to the
// clip. Every other device clips on its own.
class Decoupe {
 public:
  explicit Decoupe(QCPPainter* painter) {
    const QPaintEngine* moteur = painter->paintEngine();
    active_ = painter->hasClipping() && moteur && moteur->type() == QPaintEngine::SVG;
    if (!active_) return;
    zone_ = painter->clipBoundingRect();
    chemin_zone_.addRect(zone_);
  }

  void polyligne(QCPPainter* painter, const QPointF* points, int n) const {
    if (n < 2) return;
    switch (position(points, n, painter->pen().widthF() / 2)) {
      case Position::dedans:
        painter->drawPolyline(points, n);
        break;
      case Position::dehors:
        break;
      case Position::a_cheval: {
        QPainterPath chemin(points[0]);
        for (int i = 1; i < n; ++i) chemin.lineTo(points[i]);
        painter->fillPath(QPainterPathStroker(painter->pen()).createStroke(chemin).intersected(chemin_zone_),
                          painter->pen().brush());
        break;
      }
    }
  }

  void polygone(QCPPainter* painter, const QPointF* points, int n) const {
    switch (position(points, n, 0)) {
      case Position::dedans:
        painter->drawPolygon(points, n);
        break;
      case Position::dehors:
        break;
      case Position::a_cheval: {
        QPainterPath chemin;
        chemin.addPolygon(QPolygonF(QList<QPointF>(points, points + n)));
        chemin.closeSubpath();
        painter->fillPath(chemin.intersected(chemin_zone_), painter->brush());
        break;
      }
    }
  }

  void segments(QCPPainter* painter, const std::vector<QLineF>& traits) const {
    if (!active_) {
      painter->drawLines(traits.data(), static_cast<int>(traits.size()));
      return;
    }
    std::vector<QLineF> entiers;
    for (const QLineF& trait : traits) {
      const QPointF bouts[2] = {trait.p1(), trait.p2()};
      if (position(bouts, 2, painter->pen().widthF() / 2) == Position::dedans)
        entiers.push_back(trait);
      else
        polyligne(painter, bouts, 2);
    }
    if (!entiers.empty()) painter->drawLines(entiers.data(), static_cast<int>(entiers.size()));
  }

 private:
  enum class Position { dedans, dehors, a_cheval };

  // Where the shape lies, with `portee` the reach of the pen around its points (a
  // pixel more for the round joins and the anti-aliasing).
  Position position(const QPointF* points, int n, double portee) const {
    if (!active_) return Position::dedans;
    double gauche = points[0].x(), droite = gauche, haut = points[0].y(), bas = haut;
    for (int i = 1; i < n; ++i) {
      gauche = std::min(gauche, points[i].x());
      droite = std::max(droite, points[i].x());
      haut = std::min(haut, points[i].y());
      bas = std::max(bas, points[i].y());
    }
    const double marge = portee + 1;
    const QRectF forme = QRectF(QPointF(gauche, haut), QPointF(droite, bas)).adjusted(-marge, -marge, marge, marge);
    if (zone_.contains(forme)) return Position::dedans;
    return zone_.intersects(forme) ? Position::a_cheval : Position::dehors;
  }

  bool active_ = false;
  QRectF zone_;
  QPainterPath chemin_zone_;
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
    r.colonnes.assign(static_cast<size_t>(std::max(largeur, 0)), ReductionCourbe::Colonne{0, 0, 0, 0, 0, 0, 0});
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
    const double xi = xs[i];
    const double yi = ys[i];
    const double decalage = (xi - cle.x_min) * echelle;
    if (decalage < 0) {
      r.a_avant = true;
      r.x_avant = xi;
      r.y_avant = yi;
      continue;
    }
    if (decalage >= largeur) {
      // Times never decrease: the first sample past the right edge is the only one that can show.
      if (!r.a_apres) {
        r.a_apres = true;
        r.x_apres = xi;
        r.y_apres = yi;
      }
      continue;
    }
    ReductionCourbe::Colonne& col = r.colonnes[static_cast<size_t>(decalage)];
    if (col.nombre == 0) {
      col = {yi, yi, yi, yi, xi, xi, 1};
    } else {
      col.mini = std::min(col.mini, yi);
      col.maxi = std::max(col.maxi, yi);
      col.dernier = yi;
      col.x_dernier = xi;
      ++col.nombre;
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
  if (croix_) {
    dessiner_croix(painter);
    return;
  }
  const QRect rect = axe_x->axisRect()->rect();
  dessiner_lignes(painter, mettre_a_jour_reduction(rect.left(), rect.width()));
}

namespace {

void tracer_par_morceaux(QCPPainter* painter, const std::vector<QPointF>& points, const Decoupe& decoupe) {
  for (size_t debut = 0; debut + 1 < points.size(); debut += taille_morceau) {
    const size_t fin = std::min(points.size(), debut + taille_morceau + 1);
    decoupe.polyligne(painter, points.data() + debut, static_cast<int>(fin - debut));
  }
}

}  // namespace

void CourbeReduite::dessiner_lignes(QCPPainter* painter, const ReductionCourbe& r) {
  QCPAxis* axe_x = keyAxis();
  QCPAxis* axe_y = valueAxis();
  auto pixel = [&](double x, double y) { return QPointF(axe_x->coordToPixel(x), axe_y->coordToPixel(y)); };
  const double gauche = r.cle.px_gauche;
  size_t echantillons = 0, pleines = 0;
  for (const auto& col : r.colonnes)
    if (col.nombre) {
      echantillons += col.nombre;
      ++pleines;
    }

  applyDefaultAntialiasingHint(painter);
  painter->setPen(pen());
  painter->setBrush(Qt::NoBrush);
  const Decoupe decoupe(painter);

  // Few samples per column: stroke the reduced polyline itself.
  if (pleines == 0 || echantillons < 3 * pleines) {
    std::vector<QPointF> points;
    points.reserve(pleines * 4 + 2);
    if (r.a_avant) points.push_back(pixel(r.x_avant, r.y_avant));
    for (size_t c = 0; c < r.colonnes.size(); ++c) {
      const auto& col = r.colonnes[c];
      if (!col.nombre) continue;
      points.push_back(pixel(col.x_premier, col.premier));
      if (col.mini != col.maxi) {
        const double milieu = gauche + c + 0.5;
        points.emplace_back(milieu, axe_y->coordToPixel(col.mini));
        points.emplace_back(milieu, axe_y->coordToPixel(col.maxi));
      }
      points.push_back(pixel(col.x_dernier, col.dernier));
    }
    if (r.a_apres) points.push_back(pixel(r.x_apres, r.y_apres));
    points_dessines_ = points.size();
    tracer_par_morceaux(painter, points, decoupe);
    return;
  }

  // Dense curve: what the wide pen covers in each column is the column's envelope
  // widened by half the pen in every direction, so fill that band instead of stroking
  // a long zig-zag. Neighbouring columns within half a pen count, as the round pen does.
  const double demi = largeur_ / 2.0;
  const int rayon = std::max(1, static_cast<int>(std::lround(demi)));
  const size_t nb = r.colonnes.size();
  std::vector<double> haut(nb), bas(nb);
  for (size_t c = 0; c < nb; ++c) {
    if (!r.colonnes[c].nombre) continue;
    haut[c] = axe_y->coordToPixel(r.colonnes[c].maxi);
    bas[c] = axe_y->coordToPixel(r.colonnes[c].mini);
  }
  std::vector<QPointF> contour;
  std::vector<QLineF> liaisons;  // segments joining runs and the off-range samples
  size_t c = 0;
  const ReductionCourbe::Colonne* precedente = nullptr;
  while (c < nb) {
    if (!r.colonnes[c].nombre) {
      ++c;
      continue;
    }
    size_t fin = c;
    while (fin + 1 < nb && r.colonnes[fin + 1].nombre) ++fin;
    if (precedente) {
      liaisons.emplace_back(pixel(precedente->x_dernier, precedente->dernier),
                            pixel(r.colonnes[c].x_premier, r.colonnes[c].premier));
    }
    contour.clear();
    auto enveloppe = [&](size_t k, bool dessus) {
      const size_t a = k >= static_cast<size_t>(rayon) ? k - rayon : 0;
      const size_t b = std::min(fin, k + rayon);
      double v = dessus ? haut[k] : bas[k];
      for (size_t m = std::max(a, c); m <= b; ++m) v = dessus ? std::min(v, haut[m]) : std::max(v, bas[m]);
      return dessus ? v - demi : v + demi;
    };
    const double x_debut = gauche + c + 0.5 - demi;
    const double x_fin = gauche + fin + 0.5 + demi;
    contour.emplace_back(x_debut, enveloppe(c, true));
    for (size_t k = c; k <= fin; ++k) contour.emplace_back(gauche + k + 0.5, enveloppe(k, true));
    contour.emplace_back(x_fin, enveloppe(fin, true));
    contour.emplace_back(x_fin, enveloppe(fin, false));
    for (size_t k = fin + 1; k-- > c;) contour.emplace_back(gauche + k + 0.5, enveloppe(k, false));
    contour.emplace_back(x_debut, enveloppe(c, false));
    painter->setPen(Qt::NoPen);
    painter->setBrush(couleur_);
    decoupe.polygone(painter, contour.data(), static_cast<int>(contour.size()));
    points_dessines_ += contour.size();
    precedente = &r.colonnes[fin];
    c = fin + 1;
  }
  const ReductionCourbe::Colonne* premiere = nullptr;
  for (const auto& col : r.colonnes)
    if (col.nombre) {
      premiere = &col;
      break;
    }
  if (r.a_avant && premiere) {
    liaisons.emplace_back(pixel(r.x_avant, r.y_avant), pixel(premiere->x_premier, premiere->premier));
  }
  if (r.a_apres && precedente) {
    liaisons.emplace_back(pixel(precedente->x_dernier, precedente->dernier), pixel(r.x_apres, r.y_apres));
  }
  if (!liaisons.empty()) {
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    decoupe.segments(painter, liaisons);
  }
}

void CourbeReduite::dessiner_croix(QCPPainter* painter) {
  QCPAxis* axe_y = valueAxis();
  const QRect rect = keyAxis()->axisRect()->rect();
  // One cross per distinct pixel: collect the pixel rows of each column.
  std::vector<int> rangees;
  std::vector<QLineF> traits;
  const double demi = taille_croix_ / 2.0;
  const double* ys = donnees_->temperatures[indice_].data();
  const double* xs = donnees_->liste_temps.data();
  const double x_min = keyAxis()->range().lower;
  const double x_max = keyAxis()->range().upper;
  if (x_max <= x_min) return;
  const double echelle = rect.width() / (x_max - x_min);
  // Samples are in time order: walk them column by column.
  size_t i = 0;
  while (i < n_) {
    const double decalage = (xs[i] - x_min) * echelle;
    const long colonne = static_cast<long>(std::floor(decalage));
    rangees.clear();
    size_t j = i;
    while (j < n_ && static_cast<long>(std::floor((xs[j] - x_min) * echelle)) == colonne) {
      rangees.push_back(static_cast<int>(std::lround(axe_y->coordToPixel(ys[j]))));
      ++j;
    }
    std::sort(rangees.begin(), rangees.end());
    rangees.erase(std::unique(rangees.begin(), rangees.end()), rangees.end());
    const double px = keyAxis()->coordToPixel(xs[i]);
    for (int r : rangees) {
      const double py = r;
      traits.emplace_back(px - demi, py, px + demi, py);
      traits.emplace_back(px, py - demi, px, py + demi);
    }
    i = j;
  }
  points_dessines_ = traits.size() / 2;
  if (traits.empty()) return;
  applyScattersAntialiasingHint(painter);
  QPen stylo(couleur_, epaisseur_croix_);
  stylo.setCapStyle(Qt::FlatCap);
  painter->setPen(stylo);
  Decoupe(painter).segments(painter, traits);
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
