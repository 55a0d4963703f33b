#include "chart/courbe_reduite.h"

#include <algorithm>
#include <array>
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
  if (croix_) {
    // Crosses are drawn directly: the lines' picture is not needed any more.
    donnees_->reductions[indice_].image = {};
    dessiner_croix(painter);
    return;
  }
  const QRect rect = axe_x->axisRect()->rect();
  dessiner_lignes(painter, mettre_a_jour_reduction(rect.left(), rect.width()));
}

void CourbeReduite::chemin_reduit(const ReductionCourbe& r, std::vector<QPointF>& points) const {
  // Each column keeps its first and last samples, its lowest and highest with the
  // samples on either side, and its largest jumps, in time order: the path into and out
  // of a peak and across a step is the real one, so they keep their shape and place at
  // any pen width, and what the shortcuts between them leave out lies inside the band
  // the kept samples span.
  QCPAxis* axe_x = keyAxis();
  QCPAxis* axe_y = valueAxis();
  points.clear();
  size_t dernier_ajoute = SIZE_MAX;
  auto ajouter = [&](size_t i) {
    if (i == dernier_ajoute) return;
    dernier_ajoute = i;
    points.emplace_back(axe_x->coordToPixel(x(i)), axe_y->coordToPixel(y(i)));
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
}

void CourbeReduite::tracer(QCPPainter* painter, const std::vector<QPointF>& points, size_t premier_morceau) const {
  painter->setPen(pen());
  painter->setBrush(Qt::NoBrush);
  const Decoupe decoupe(painter);
  for (size_t debut = premier_morceau * taille_morceau; debut + 1 < points.size(); debut += taille_morceau) {
    const size_t fin = std::min(points.size(), debut + taille_morceau + 1);
    decoupe.polyligne(painter, points.data() + debut, static_cast<int>(fin - debut));
  }
}

void CourbeReduite::dessiner_lignes(QCPPainter* painter, ReductionCourbe& r) {
  std::vector<QPointF> chemin;
  chemin_reduit(r, chemin);
  points_dessines_ = chemin.size();
  const QTransform vers_appareil = painter->deviceTransform();
  const bool image_possible =
      !painter->modes().testFlag(QCPPainter::pmVectorized) && !painter->modes().testFlag(QCPPainter::pmNoCaching) &&
      painter->device() &&
      (painter->device()->devType() == QInternal::Pixmap || painter->device()->devType() == QInternal::Image) &&
      vers_appareil.type() <= QTransform::TxScale && painter->hasClipping();
  if (!image_possible) {
    tracer(painter, chemin, 0);
    return;
  }
  // On screen the stroke is kept as a picture of the axes and only its right end, where
  // new samples land, is drawn again: a wide pen along thousands of points is too slow
  // to stroke at every redraw.
  const QRect zone = vers_appareil.mapRect(painter->clipBoundingRect()).toAlignedRect();
  if (zone.isEmpty()) return;
  const ReductionCourbe::Image::Cle cle{zone, vers_appareil, pen(), painter->testRenderHint(QPainter::Antialiasing)};
  size_t k = 0;  // first point that differs from the picture's path
  if (cle == r.image.cle && !r.image.pixels.isNull()) {
    const size_t commun = std::min(chemin.size(), r.image.chemin.size());
    while (k < commun && chemin[k] == r.image.chemin[k]) ++k;
  } else {
    r.image.pixels = QImage(zone.size(), QImage::Format_ARGB32_Premultiplied);
    r.image.pixels.fill(0);
    r.image.chemin.clear();
    r.image.cle = cle;
  }
  if (k < chemin.size() || k < r.image.chemin.size()) {
    // Whatever the pen drew from point k - 1 on goes; so does what reaches into that
    // part from the segments before it.
    const double portee = largeur_ / 2 + 2;
    int colonne = 0;
    size_t premier_morceau = 0;
    if (k > 0) {
      const double x0 = chemin[k - 1].x() - portee;
      // Clamped before the cast: a sample kept off the range can lie very far away.
      const double x_appareil = std::floor(vers_appareil.map(QPointF(x0, 0)).x()) - zone.x();
      colonne = static_cast<int>(std::clamp(x_appareil, 0.0, static_cast<double>(zone.width())));
      const auto suivant = std::lower_bound(chemin.begin(), chemin.end(), x0 - portee,
                                            [](const QPointF& p, double x) { return p.x() < x; });
      const size_t segment = std::max<size_t>(1, static_cast<size_t>(suivant - chemin.begin())) - 1;
      premier_morceau = segment / taille_morceau;
    }
    for (int y = 0; y < r.image.pixels.height(); ++y) {
      auto* ligne = reinterpret_cast<QRgb*>(r.image.pixels.scanLine(y));
      std::fill(ligne + colonne, ligne + r.image.pixels.width(), 0);
    }
    QCPPainter p(&r.image.pixels);
    p.setClipRect(QRect(colonne, 0, r.image.pixels.width() - colonne, r.image.pixels.height()));
    p.setRenderHint(QPainter::Antialiasing, cle.lisse);
    p.setTransform(vers_appareil * QTransform::fromTranslate(-zone.x(), -zone.y()));
    // The axes' clip as the chart sets it, so edge pixels come out as drawn directly.
    p.setClipRect(painter->clipBoundingRect(), Qt::IntersectClip);
    tracer(&p, chemin, premier_morceau);
    p.end();
    r.image.chemin = std::move(chemin);
  }
  painter->save();
  painter->resetTransform();
  const double echelle = painter->device()->devicePixelRatioF();
  r.image.pixels.setDevicePixelRatio(echelle);
  painter->drawImage(QPointF(zone.x() / echelle, zone.y() / echelle), r.image.pixels);
  r.image.pixels.setDevicePixelRatio(1);
  painter->restore();
}

void CourbeReduite::dessiner_croix(QCPPainter* painter) {
  QCPAxis* axe_x = keyAxis();
  QCPAxis* axe_y = valueAxis();
  const QRect rect = axe_x->axisRect()->rect();
  // One cross per pixel a sample falls in: the samples of a column are grouped by pixel
  // row, and each group is drawn as the crosses at its corners, its bars reaching as far
  // as its samples' bars would.
  struct Point {
    int rangee;
    double x, y;
  };
  std::vector<Point> colonne;
  std::vector<QLineF> traits;
  const double demi = taille_croix_ / 2.0;
  const double* ys = donnees_->temperatures[indice_].data();
  const double* xs = donnees_->liste_temps.data();
  const double x_min = axe_x->range().lower;
  const double x_max = axe_x->range().upper;
  if (x_max <= x_min) return;
  const double echelle = rect.width() / (x_max - x_min);
  size_t croix = 0;
  // Samples are in time order: walk them column by column.
  size_t i = 0;
  while (i < n_) {
    const long numero = static_cast<long>(std::floor((xs[i] - x_min) * echelle));
    colonne.clear();
    size_t j = i;
    for (; j < n_ && static_cast<long>(std::floor((xs[j] - x_min) * echelle)) == numero; ++j) {
      const double py = axe_y->coordToPixel(ys[j]);
      colonne.push_back({static_cast<int>(std::lround(py)), axe_x->coordToPixel(xs[j]), py});
    }
    std::sort(colonne.begin(), colonne.end(), [](const Point& a, const Point& b) { return a.rangee < b.rangee; });
    for (size_t debut = 0; debut < colonne.size();) {
      size_t fin = debut;
      double gauche = colonne[debut].x, droite = gauche, haut = colonne[debut].y, bas = haut;
      for (; fin < colonne.size() && colonne[fin].rangee == colonne[debut].rangee; ++fin) {
        gauche = std::min(gauche, colonne[fin].x);
        droite = std::max(droite, colonne[fin].x);
        haut = std::min(haut, colonne[fin].y);
        bas = std::max(bas, colonne[fin].y);
      }
      traits.emplace_back(gauche - demi, haut, droite + demi, haut);
      if (bas != haut) traits.emplace_back(gauche - demi, bas, droite + demi, bas);
      traits.emplace_back(gauche, haut - demi, gauche, bas + demi);
      if (droite != gauche) traits.emplace_back(droite, haut - demi, droite, bas + demi);
      ++croix;
      debut = fin;
    }
    i = j;
  }
  points_dessines_ = croix;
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
