/*
 * Keeps one hover annotation on its own buffered layer of the chart. Mouse moves caught by the
 * event filter go to `survoler`, which checks that the followed curves are unchanged, searches the
 * nearest point among their samples, lets the callback write the text and repaints only that
 * layer. `boite`, `pointe` and `draw` then place and paint the box and arrow from the stored
 * point. A redraw of a curve, signalled by `reprise` or its destruction, hides the annotation.
 */
#include "chart/curseur.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "chart/axes.h"
#include "chart/courbe_reduite.h"
#include "widgets/polices.h"

namespace {

const QString nom_couche = QStringLiteral("survol");

double aire(const QRectF& r) {
  return r.isValid() ? r.width() * r.height() : 0.0;
}

}  // namespace

// Adds the layer only once per chart, above the current topmost, and gives back its name either
// way.
QString Curseur::preparer_couche(QCustomPlot* plot) {
  if (!plot->layer(nom_couche)) {
    QCPLayer* dessus = plot->layer(plot->layerCount() - 1);
    plot->addLayer(nom_couche, dessus, QCustomPlot::limAbove);
    plot->layer(nom_couche)->setMode(QCPLayer::lmBuffered);
  }
  return nom_couche;
}

Curseur::Curseur(QCustomPlot* plot, const std::vector<CourbeReduite*>& courbes,
                 std::function<void(SelectionSurvol&)> rappel)
    : QCPLayerable(plot, preparer_couche(plot)), rappel_(std::move(rappel)) {
  suivre(courbes);
  // Mouse tracking so move events arrive without a button held.
  plot->setMouseTracking(true);
  plot->installEventFilter(this);
}

void Curseur::suivre(const std::vector<CourbeReduite*>& courbes) {
  // Drops the connections to the curves followed so far, so their signals no longer hide the new
  // annotation.
  for (const Courbe& c : courbes_)
    if (c.plottable) disconnect(c.plottable, nullptr, this, nullptr);
  courbes_.clear();
  for (CourbeReduite* c : courbes) {
    if (!c) continue;
    Courbe courbe;
    courbe.plottable = c;
    // The data version and redraw count recorded now; any later change means the curve was drawn
    // anew.
    courbe.version = c->donnees() ? c->donnees()->version : 0;
    courbe.reprises = c->reprises();
    courbes_.push_back(std::move(courbe));
    // A redraw may repaint only the curves' layer: take a shown annotation away once
    // its curve is drawn anew or gone. Queued, so that nothing is drawn in the middle of
    // a redraw.
    connect(
        c, &QObject::destroyed, this, [this] { cacher(); }, Qt::QueuedConnection);
    connect(
        c, &CourbeReduite::reprise, this, [this] { cacher(); }, Qt::QueuedConnection);
  }
  cacher();
}

Curseur::~Curseur() = default;

// False if the list is empty or any curve is gone, has no data, or changed version or redraw count
// since it was followed.
bool Curseur::courbes_presentes() const {
  for (const Courbe& c : courbes_) {
    if (!c.plottable || !c.plottable->donnees() || c.plottable->donnees()->version != c.version ||
        c.plottable->reprises() != c.reprises)
      return false;
  }
  return !courbes_.empty();
}

bool Curseur::annotation_visible() const {
  return visible_ && courbes_presentes();
}

std::optional<SelectionSurvol> Curseur::selection() const {
  if (!annotation_visible()) return std::nullopt;
  return SelectionSurvol{temps_, valeur_, texte_};
}

void Curseur::survoler(QPointF position) {
  // Curves redrawn since the set-up (a recording runs) are no longer covered.
  if (!courbes_presentes() || !mParentPlot->axisRect()->rect().contains(position.toPoint())) {
    cacher();
    return;
  }
  std::vector<CourbeSurvol> donnees;
  donnees.reserve(courbes_.size());
  for (Courbe& c : courbes_) {
    const DonneesGraphique* d = c.plottable->donnees();
    const std::vector<double>& y = d->temperatures[c.plottable->indice()];
    const size_t n = std::min({c.plottable->taille(), d->liste_temps.size(), y.size()});
    // The value blocks are built once per curve and kept, valid while the curve stays as followed.
    if (!c.blocs_prets) {
      c.blocs = construire_blocs(y.data(), n);
      c.blocs_prets = true;
    }
    donnees.push_back({d->liste_temps.data(), y.data(), n, c.plottable->croix(), &c.blocs});
  }
  // Every curve is projected with the first curve's axes.
  QCPAxis* axe_temps = courbes_.front().plottable->keyAxis();
  QCPAxis* axe_valeurs = courbes_.front().plottable->valueAxis();
  const ProjectionPixels projection{[axe_temps](double t) { return axe_temps->coordToPixel(t); },
                                    [axe_valeurs](double v) { return axe_valeurs->coordToPixel(v); }};
  const std::optional<PointSurvol> point = chercher_point_proche(donnees, projection, position, rayon_px);
  if (!point) {
    cacher();
    return;
  }
  // The same point already shown: neither the callback nor a repaint.
  if (visible_ && point->temps == temps_ && point->valeur == valeur_) return;
  SelectionSurvol sel{point->temps, point->valeur, QString()};
  // The callback may set the text; without one the text stays empty.
  if (rappel_) rappel_(sel);
  temps_ = point->temps;
  valeur_ = point->valeur;
  texte_ = sel.texte;
  visible_ = true;
  // Only the annotation layer is replotted, not the curves.
  rafraichir();
}

void Curseur::cacher() {
  if (!visible_) return;
  visible_ = false;
  rafraichir();
}

void Curseur::rafraichir() {
  if (mLayer) mLayer->replot();
}

bool Curseur::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == mParentPlot) {
    if (evenement->type() == QEvent::MouseMove)
      survoler(static_cast<QMouseEvent*>(evenement)->position());
    else if (evenement->type() == QEvent::Leave)
      cacher();
  }
  // The base's result is returned, so these events still reach the chart.
  return QCPLayerable::eventFilter(objet, evenement);
}

QFont Curseur::police() const {
  // The chart's default text size, whatever the font factor.
  return ::police(FamillePolice::graphique, 10);
}

QPointF Curseur::pointe() const {
  // Without its curves as followed there is no point to place.
  if (!courbes_presentes()) return {};
  const CourbeReduite* c = courbes_.front().plottable;
  return {c->keyAxis()->coordToPixel(temps_), c->valueAxis()->coordToPixel(valeur_)};
}

QRectF Curseur::boite() const {
  if (!annotation_visible()) return {};
  const QPointF p = pointe();
  const double ecart = points_en_pixels(15);
  const double marge = points_en_pixels(5);  // half the text size around the text
  const QSizeF texte = QFontMetricsF(police()).boundingRect(QRectF(), Qt::AlignLeft, texte_).size();
  // Above-left first, then the other diagonals; keep the one with most of the box
  // inside the figure, then inside the axes.
  const QPointF coins[] = {p + QPointF(-ecart, -ecart), p + QPointF(ecart, -ecart), p + QPointF(ecart, ecart),
                           p + QPointF(-ecart, ecart)};
  const QRectF figure(mParentPlot->rect());
  const QRectF axes(mParentPlot->axisRect()->rect());
  QRectF meilleure;
  double meilleure_figure = -1, meilleure_axes = -1;
  // Candidates in order above-left, above-right, below-right, below-left; the strict comparisons
  // keep the earlier one on a tie.
  for (int i = 0; i < 4; ++i) {
    // The text's corner nearest the point sits 15 points away; the box adds its margin.
    const bool gauche = i == 0 || i == 3, haut = i == 0 || i == 1;
    // The text's corner nearest the point is placed on the candidate corner, and the text extends
    // away from the point.
    QRectF r(QPointF(gauche ? coins[i].x() - texte.width() : coins[i].x(),
                     haut ? coins[i].y() - texte.height() : coins[i].y()),
             texte);
    r.adjust(-marge, -marge, marge, marge);
    const double dans_figure = aire(r & figure), dans_axes = aire(r & axes);
    // More area in the figure wins; equal within 1e-6, more area in the axes wins.
    if (dans_figure > meilleure_figure + 1e-6 ||
        (dans_figure > meilleure_figure - 1e-6 && dans_axes > meilleure_axes + 1e-6)) {
      meilleure_figure = dans_figure;
      meilleure_axes = dans_axes;
      meilleure = r;
    }
  }
  return meilleure;
}

void Curseur::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  applyAntialiasingHint(painter, mAntialiased, QCP::aeItems);
}

void Curseur::draw(QCPPainter* painter) {
  if (!annotation_visible()) return;
  const QPointF p = pointe();
  const QRectF r = boite();
  const double marge = points_en_pixels(5);

  // Arrow from the box's nearest corner region to the point, with an open head.
  const QPointF depart(std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom()));
  // The nearest point of the box to the tip; when the tip is inside the box this is the tip
  // itself.
  const QPointF v = p - depart;
  const double longueur = std::hypot(v.x(), v.y());
  painter->setPen(QPen(Qt::black, 1.0));
  painter->setBrush(Qt::NoBrush);
  // No arrow when the tip is within a pixel of the box.
  if (longueur > 1) {
    painter->drawLine(depart, p);
    const QPointF u = v / longueur, n(-u.y(), u.x());
    const double tete = points_en_pixels(5);
    // Head wings go back `tete` along the arrow and 0.4 `tete` sideways: with 5 pixels, 5 back and
    // 2 across.
    painter->drawLine(p, p - u * tete + n * tete * 0.4);
    painter->drawLine(p, p - u * tete - n * tete * 0.4);
  }

  // Rounded box, yellow at half opacity with a black edge, and the text.
  QColor jaune(Qt::yellow);
  jaune.setAlphaF(0.5);
  painter->setBrush(jaune);
  // The box's edge uses the black one-pixel pen set for the arrow.
  painter->drawRoundedRect(r, marge, marge);
  painter->setFont(police());
  painter->setPen(Qt::black);
  painter->drawText(r.adjusted(marge, marge, -marge, -marge), Qt::AlignLeft | Qt::AlignTop, texte_);
}
