#include "chart/axes.h"

#include <qcustomplot.h>

#include <algorithm>

#include "chart/courbe_reduite.h"
#include "widgets/polices.h"

namespace {

// The axes' title: its row spans the whole figure (ticks and labels included), but the
// text is centred over the axes themselves, its baseline `pad` pixels above their top edge.
class TitreAxes : public QCPTextElement {
 public:
  TitreAxes(QCustomPlot* plot, QCPAxisRect* axes) : QCPTextElement(plot, QString()), axes_(axes) {}

  void set_ecarts(double haut_px, double pad_px) {
    haut_ = haut_px;
    pad_ = pad_px;
  }

  // The font the row is measured with: the title's own size. A resize draws the title
  // larger until the next redraw, over the room above it, without moving the axes, so
  // that the redraw after it does not draw the curves anew.
  void set_police_rangee(const QFont& police) { police_rangee_ = police; }

  // The row holds the room above the text, the text above its baseline and the pad, less
  // what the layout already puts between the row and the axes' top edge. It asks for no
  // width: a title wider than the figure never widens the layout (nor, through the
  // widget's minimum size, the window's).
  QSize minimumOuterSizeHint() const override { return {0, hauteur()}; }
  QSize maximumOuterSizeHint() const override { return {QWIDGETSIZE_MAX, hauteur()}; }

  // What sets the row's height.
  QString rangee() const {
    return police_rangee_.toString() + QLatin1Char(' ') + QString::number(haut_) + QLatin1Char(' ') +
           QString::number(pad_);
  }

  // Where the text's ink lay at the last draw, in the layout's pixels.
  QRectF encre() const {
    if (!realVisibility() || mText.isEmpty()) return {};
    return QFontMetricsF(mainFont()).tightBoundingRect(mText).translated(origine_);
  }

 protected:
  void draw(QCPPainter* painter) override {
    painter->setFont(mainFont());
    painter->setPen(QPen(mainTextColor()));
    const QFontMetricsF mesures(mainFont());
    const double largeur = mesures.horizontalAdvance(mText);
    double ligne_de_base = axes_->top() - pad_;
    // The half-pixel shift that antialiased raster painting gives lines must not move the text.
    if (painter->antialiasing() && !painter->modes().testFlag(QCPPainter::pmVectorized)) ligne_de_base -= 0.5;
    origine_ = QPointF(axes_->left() + (axes_->width() - largeur) / 2, ligne_de_base);
    painter->drawText(origine_, mText);
    mTextBoundingRect =
        QRectF(origine_.x(), ligne_de_base - mesures.ascent(), largeur, mesures.height()).toAlignedRect();
  }

  // A title wider than the figure is drawn whole: the widget's own edges cut it on
  // screen, and a saved picture widens to hold it.
  QRect clipRect() const override {
    const QRect figure = QCPTextElement::clipRect();
    const QFontMetricsF mesures(mainFont());
    const double largeur = mesures.horizontalAdvance(mText);
    const double gauche = axes_->left() + (axes_->width() - largeur) / 2;
    // Room for ink a glyph puts past its advance.
    const int jeu = qCeil(mesures.height());
    return figure.united(QRect(qFloor(gauche) - jeu, figure.top(), qCeil(largeur) + 2 * jeu, figure.height()));
  }

 private:
  int hauteur() const {
    const auto* grille = qobject_cast<const QCPLayoutGrid*>(layout());
    const int entre = (grille ? grille->rowSpacing() : 0) + axes_->margins().top();
    return std::max(0, qCeil(haut_ + QFontMetricsF(police_rangee_).ascent() + pad_) - entre);
  }

  QCPAxisRect* axes_;
  double haut_ = 0, pad_ = 0;
  QFont police_rangee_;
  QPointF origine_;
};

// QCustomPlot draws a single layer again only through QCPLayer::replot, which has the
// whole widget painted again; these reach the same steps, so that only what changed is.
struct AccesCouche : QCPLayer {
  static QSharedPointer<QCPAbstractPaintBuffer> tampon(QCPLayer* couche) {
    return (couche->*(&AccesCouche::mPaintBuffer)).toStrongRef();
  }
  static void dessiner(QCPLayer* couche) { (couche->*(&AccesCouche::drawToPaintBuffer))(); }
};
struct AccesCalque : QCPLayerable {
  static QRect decoupe(const QCPLayerable* l) { return (l->*(&AccesCalque::clipRect))(); }
  static void lissage(const QCPLayerable* l, QCPPainter* p) { (l->*(&AccesCalque::applyDefaultAntialiasingHint))(p); }
  static void dessiner(QCPLayerable* l, QCPPainter* p) { (l->*(&AccesCalque::draw))(p); }
};
struct AccesGraphique : QCustomPlot {
  static bool tampons_invalides(QCustomPlot* plot) { return (plot->*(&AccesGraphique::hasInvalidatedPaintBuffers))(); }
};

QFont police_points(double taille_pt, bool gras) {
  return police(FamillePolice::graphique, taille_pt, gras);
}

void regler_grille_majeure(QCPAxis* axe, bool visible) {
  QPen stylo(QColor(0xb0, 0xb0, 0xb0), points_en_pixels(0.8));
  stylo.setCapStyle(Qt::FlatCap);
  axe->grid()->setPen(stylo);
  axe->grid()->setZeroLinePen(Qt::NoPen);
  axe->grid()->setVisible(visible);
}

}  // namespace

Axes::Axes(QCustomPlot* plot) : plot_(plot) {
  plot_->setAutoAddPlottableToLegend(false);
  plot_->setBackground(Qt::white);
  plot_->setNoAntialiasingOnDrag(false);
  plot_->setAntialiasedElements(QCP::aeAll);
  plot_->plotLayout()->insertRow(0);
  titre_ = new TitreAxes(plot_, plot_->axisRect());
  plot_->plotLayout()->addElement(0, 0, titre_);
  // A box around the axes, like a classic plot frame.
  for (QCPAxis* axe : {plot_->xAxis2, plot_->yAxis2}) {
    axe->setVisible(true);
    axe->setTickLabels(false);
    axe->setTicks(false);
  }
  plot_->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
  // Curves and legend have a buffer of their own, so a new sample redraws only them.
  plot_->addLayer(QStringLiteral("courbes"), plot_->layer(QStringLiteral("main")), QCustomPlot::limAbove);
  plot_->layer(QStringLiteral("courbes"))->setMode(QCPLayer::lmBuffered);
  plot_->legend->setLayer(QStringLiteral("courbes"));
  // The title too: its text and colour may change, and a resize draws it larger until
  // the next redraw, with nothing else moving.
  titre_->setLayer(QStringLiteral("courbes"));
  // One curve per probe, made once and hidden when not drawn, in the order they are stacked.
  for (int indice = 0; indice < 3; ++indice) {
    reserve_[indice] = new CourbeReduite(plot_->xAxis, plot_->yAxis, nullptr, indice, 0, &caches_[indice]);
    reserve_[indice]->setLayer(QStringLiteral("courbes"));
    reserve_[indice]->setVisible(false);
  }
  QObject::connect(plot_, &QCustomPlot::afterLayout, plot_, [this] { ajuster_ylabel(); });
  // Whatever asked for it (a resize, say), a full draw leaves every layer as the state
  // now; the layout it made is part of what the next draw may reuse.
  QObject::connect(plot_, &QCustomPlot::afterReplot, plot_, [this] {
    signature_dessinee_ = signature();
    contenu_dessine_ = contenu_couche();
  });
  clear();
}

void Axes::set_zone_couverte(std::function<QRect()> zone) {
  zone_couverte_ = std::move(zone);
}

void Axes::ajuster_ylabel() {
  QCPAxis* axe = plot_->yAxis;
  if (axe->label().isEmpty() || police_ylabel_.pixelSize() <= 0) return;
  // The label stands centred along the axes; its room ends at their top edge, or lower
  // where something covers the chart there (the logo), the same on both sides of the centre.
  const QRect axes = plot_->axisRect()->rect();
  int haut = axes.top();
  if (zone_couverte_) {
    const QRect zone = zone_couverte_();
    // Only what covers the strip left of the axes, where the label stands.
    if (zone.isValid() && zone.left() < axes.left() && zone.bottom() + 1 > haut && zone.top() < axes.bottom())
      haut = zone.bottom() + 1;
  }
  const double place = std::max(0.0, axes.height() - 2.0 * (haut - axes.top()));
  QFont f = police_ylabel_;
  while (f.pixelSize() > 1 && QFontMetricsF(f).horizontalAdvance(axe->label()) > place)
    f.setPixelSize(f.pixelSize() - 1);
  if (f == axe->labelFont()) return;
  axe->setLabelFont(f);
  // A smaller label narrows the axes' left margin only: the axes' height, and so the room,
  // stay as measured.
  for (auto phase : {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins, QCPLayoutElement::upLayout})
    plot_->plotLayout()->update(phase);
}

void Axes::clear() {
  // The curves and the legend's entries stay on their layer until the draw: taking one
  // off it would make QCustomPlot draw every layer again at each sample.
  courbes_.clear();
  legende_demandee_ = false;
  titre_->setText(QString());
  titre_->setVisible(false);
  taille_titre_ = taille_labels_ = taille_graduations_ = 0;
  for (QCPAxis* axe : {plot_->xAxis, plot_->yAxis}) {
    axe->setLabel(QString());
    axe->setSubTicks(false);
    regler_grille_majeure(axe, false);
    axe->grid()->setSubGridVisible(false);
  }
  grille_mineure_ = graduations_mineures_ = false;
  set_xlim(0, 1);
  set_ylim(0, 1);
}

void Axes::set_title(const QString& texte, const QColor& couleur, double taille_pt, bool gras, double pad_pt) {
  titre_->setText(texte);
  titre_->setTextColor(couleur);
  titre_->setFont(police_points(taille_pt, gras));
  static_cast<TitreAxes*>(titre_)->set_ecarts(points_en_pixels(6), points_en_pixels(pad_pt));
  static_cast<TitreAxes*>(titre_)->set_police_rangee(titre_->font());
  titre_->setVisible(true);
  taille_titre_ = taille_pt;
}

DebordTitre debord_titre(const QCustomPlot* plot, int largeur) {
  QCPLayoutGrid* grille = plot->plotLayout();
  const auto* titre = grille->hasElement(0, 0) ? dynamic_cast<const TitreAxes*>(grille->element(0, 0)) : nullptr;
  if (!titre) return {};
  const QRectF encre = titre->encre();
  if (encre.isEmpty()) return {};
  // A few pixels for glyphs drawn at another scale than they were measured.
  constexpr double jeu = 3;
  return {std::max(0, qCeil(jeu - encre.left())), std::max(0, qCeil(encre.right() + jeu - largeur))};
}

void Axes::set_title_size(double taille_pt) {
  titre_->setFont(police_points(taille_pt, titre_->font().bold()));
  taille_titre_ = taille_pt;
}

void Axes::set_xlabel(const QString& texte, double taille_pt, double labelpad_pt) {
  plot_->xAxis->setLabel(texte);
  plot_->xAxis->setLabelFont(police_points(taille_pt, true));
  plot_->xAxis->setLabelPadding(qRound(points_en_pixels(labelpad_pt)));
  taille_labels_ = taille_pt;
}

void Axes::set_ylabel(const QString& texte, double taille_pt, double labelpad_pt) {
  plot_->yAxis->setLabel(texte);
  police_ylabel_ = police_points(taille_pt, true);
  plot_->yAxis->setLabelFont(police_ylabel_);
  plot_->yAxis->setLabelPadding(qRound(points_en_pixels(labelpad_pt)));
  taille_labels_ = taille_pt;
}

void Axes::set_label_size(double taille_pt) {
  police_ylabel_ = police_points(taille_pt, true);
  for (QCPAxis* axe : {plot_->xAxis, plot_->yAxis}) axe->setLabelFont(police_ylabel_);
  taille_labels_ = taille_pt;
}

void Axes::set_tick_size(double taille_pt) {
  for (QCPAxis* axe : {plot_->xAxis, plot_->yAxis}) axe->setTickLabelFont(police_points(taille_pt, false));
  taille_graduations_ = taille_pt;
}

void Axes::grid_major(bool visible) {
  for (QCPAxis* axe : {plot_->xAxis, plot_->yAxis}) regler_grille_majeure(axe, visible);
}

void Axes::grid_minor(bool visible, const QColor& couleur, double opacite, double largeur_pt) {
  QColor c = couleur;
  c.setAlphaF(opacite);
  QPen stylo(c, points_en_pixels(largeur_pt), Qt::DotLine);
  for (QCPAxis* axe : {plot_->xAxis, plot_->yAxis}) {
    axe->grid()->setSubGridPen(stylo);
    axe->grid()->setSubGridVisible(visible);
  }
  grille_mineure_ = visible;
}

void Axes::minorticks_on() {
  for (QCPAxis* axe : {plot_->xAxis, plot_->yAxis}) axe->setSubTicks(true);
  graduations_mineures_ = true;
}

void Axes::set_xlim(double mini, double maxi) {
  xmin_ = mini;
  xmax_ = maxi;
  // An empty span (a duration of 0) shows one unit from its start.
  plot_->xAxis->setRange(mini, maxi > mini ? maxi : mini + 1);
}

void Axes::set_ylim(double mini, double maxi) {
  ymin_ = mini;
  ymax_ = maxi;
  plot_->yAxis->setRange(mini, maxi > mini ? maxi : mini + 1);
}

CourbeReduite* Axes::plot(const DonneesGraphique* donnees, int indice, size_t n, const StyleCourbe& style) {
  caches_[indice].image.brouillon = brouillon_;
  CourbeReduite* courbe = reserve_[indice];
  courbe->reprendre(donnees, n);
  courbe->setVisible(true);
  courbe->setName(style.label);
  courbe->definir_style(style.couleur, points_en_pixels(style.largeur_pt), style.croix,
                        points_en_pixels(style.taille_marqueur_pt), points_en_pixels(style.epaisseur_marqueur_pt));
  courbes_.push_back(courbe);
  return courbe;
}

namespace {

// Everything kept of a curve goes but the count of its pictures.
void vider(CacheCourbe& cache) {
  const size_t entiers = cache.image.dessins_entiers;
  cache = {};
  cache.image.dessins_entiers = entiers;
}

}  // namespace

void Axes::oublier_courbes() {
  // The summaries of the samples stay: they hold nothing of the axes.
  for (CacheCourbe& cache : caches_) {
    PyramideSerie pyramide = std::move(cache.lignes.pyramide);
    vider(cache);
    cache.lignes.pyramide = std::move(pyramide);
  }
}

size_t Axes::dessins_entiers() const {
  size_t total = 0;
  for (const CacheCourbe& cache : caches_) total += cache.image.dessins_entiers;
  return total;
}

int Axes::images_gardees() const {
  int images = brouillon_->isNull() ? 0 : 1;
  for (const CacheCourbe& cache : caches_) images += cache.image.pixels.isNull() ? 0 : 1;
  return images;
}

void Axes::legend(double taille_pt) {
  QCPLegend* legende = plot_->legend;
  std::vector<CourbeReduite*> entrees;
  for (CourbeReduite* courbe : courbes_)
    if (!courbe->name().isEmpty()) entrees.push_back(courbe);
  bool memes = legende->itemCount() == static_cast<int>(entrees.size());
  for (int i = 0; memes && i < legende->itemCount(); ++i) {
    auto* item = qobject_cast<QCPPlottableLegendItem*>(legende->item(i));
    memes = item && item->plottable() == entrees[static_cast<size_t>(i)];
  }
  if (!memes) {
    legende->clearItems();
    for (CourbeReduite* courbe : entrees) {
      courbe->addToLegend(legende);
      // With the curves, so that a new colour or name is drawn with them.
      legende->itemWithPlottable(courbe)->setLayer(QStringLiteral("courbes"));
    }
  }
  legende_demandee_ = true;
  legende->setFont(police_points(taille_pt, false));
  legende->setBorderPen(QPen(QColor(0xcc, 0xcc, 0xcc)));
  legende->setBrush(QColor(255, 255, 255, 204));
  legende->setVisible(true);
  taille_legende_ = taille_pt;
}

void Axes::supprimer_legende() {
  if (plot_->legend->itemCount() > 0) plot_->legend->clearItems();
  plot_->legend->setVisible(false);
  taille_legende_ = 0;
}

QString Axes::titre() const {
  return titre_->visible() ? titre_->text() : QString();
}
QColor Axes::couleur_titre() const {
  return titre_->textColor();
}
bool Axes::titre_gras() const {
  return titre_->font().bold();
}
QString Axes::xlabel() const {
  return plot_->xAxis->label();
}
QString Axes::ylabel() const {
  return plot_->yAxis->label();
}
bool Axes::grille_majeure() const {
  return plot_->xAxis->grid()->visible() && plot_->yAxis->grid()->visible();
}
bool Axes::grille_mineure() const {
  return grille_mineure_;
}
bool Axes::graduations_mineures() const {
  return graduations_mineures_;
}
double Axes::xmin() const {
  return xmin_;
}
double Axes::xmax() const {
  return xmax_;
}
double Axes::ymin() const {
  return ymin_;
}
double Axes::ymax() const {
  return ymax_;
}
bool Axes::a_legende() const {
  return plot_->legend->visible();
}

QStringList Axes::entrees_legende() const {
  QStringList entrees;
  for (int i = 0; i < plot_->legend->itemCount(); ++i) {
    if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot_->legend->item(i)))
      entrees << item->plottable()->name();
  }
  return entrees;
}

QString Axes::signature() const {
  auto police = [](const QFont& f) { return f.toString(); };
  // The title is drawn with the curves: only its row counts here.
  QStringList parties{QString::number(titre_->visible()),
                      static_cast<const TitreAxes*>(titre_)->rangee(),
                      plot_->xAxis->label(),
                      plot_->yAxis->label(),
                      police(plot_->xAxis->labelFont()),
                      police(plot_->yAxis->labelFont()),
                      police(plot_->xAxis->tickLabelFont()),
                      QString::number(plot_->xAxis->labelPadding()),
                      QString::number(plot_->yAxis->labelPadding()),
                      QString::number(plot_->xAxis->range().lower, 'g', 17),
                      QString::number(plot_->xAxis->range().upper, 'g', 17),
                      QString::number(plot_->yAxis->range().lower, 'g', 17),
                      QString::number(plot_->yAxis->range().upper, 'g', 17),
                      QString::number(grille_majeure()),
                      QString::number(grille_mineure_),
                      QString::number(graduations_mineures_),
                      QString::number(plot_->width()),
                      QString::number(plot_->height()),
                      QString::number(plot_->viewport().width()),
                      QString::number(plot_->viewport().height()),
                      QString::number(plot_->axisRect()->rect().x()),
                      QString::number(plot_->axisRect()->rect().y()),
                      QString::number(plot_->axisRect()->rect().width()),
                      QString::number(plot_->axisRect()->rect().height()),
                      QString::number(plot_->devicePixelRatioF())};
  // The legend's box is laid out with the rest.
  parties << QString::number(a_legende()) << police(plot_->legend->font()) << entrees_legende().join(QChar(0x1e));
  return parties.join(QChar(0x1f));
}

QString Axes::contenu_couche() const {
  QStringList parties{titre_->visible() ? titre_->text() : QString(),
                      titre_->textColor().name(),
                      titre_->font().toString(),
                      QString::number(a_legende()),
                      plot_->legend->font().toString(),
                      entrees_legende().join(QChar(0x1e))};
  for (const CourbeReduite* courbe : courbes_)
    parties << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(courbe->indice())
                   .arg(courbe->couleur().name(QColor::HexArgb))
                   .arg(courbe->largeur_px())
                   .arg(courbe->croix())
                   .arg(courbe->taille_croix_px())
                   .arg(courbe->epaisseur_croix_px());
  return parties.join(QChar(0x1f));
}

void Axes::dessiner() {
  for (CourbeReduite* courbe : reserve_)
    if (std::find(courbes_.begin(), courbes_.end(), courbe) == courbes_.end()) courbe->setVisible(false);
  if (!legende_demandee_) supprimer_legende();
  // A hidden curve keeps nothing: its picture alone is as large as the chart.
  for (int indice = 0; indice < 3; ++indice)
    if (std::none_of(courbes_.begin(), courbes_.end(), [&](const CourbeReduite* c) { return c->indice() == indice; }))
      vider(caches_[indice]);
  const QString actuelle = signature();
  if (actuelle == signature_dessinee_) {
    QCPLayer* couche = plot_->layer(QStringLiteral("courbes"));
    const QSharedPointer<QCPAbstractPaintBuffer> tampon = AccesCouche::tampon(couche);
    if (!tampon || AccesGraphique::tampons_invalides(plot_)) {
      couche->replot();
      plot_->repaint();
      return;
    }
    for (CacheCourbe& cache : caches_) cache.image.change = QRect();
    const QString contenu = contenu_couche();
    if (contenu != contenu_dessine_) {
      // Something else on the layer changed: all of it is drawn and painted again.
      tampon->clear(Qt::transparent);
      AccesCouche::dessiner(couche);
      tampon->setInvalidated(false);
      contenu_dessine_ = contenu;
      plot_->repaint();
      return;
    }
    // A new sample changes the pictures' right ends only: the curves bring their
    // pictures up to date first, then the layer is drawn again over that strip alone
    // and only it is painted.
    QCPPainter* peintre = tampon->startPainting();
    if (!peintre || !peintre->isActive()) {
      delete peintre;
      tampon->donePainting();
      plot_->replot(QCustomPlot::rpImmediateRefresh);
      return;
    }
    for (CourbeReduite* courbe : courbes_) courbe->actualiser_image(peintre);
    QRect change;
    for (const CourbeReduite* courbe : courbes_) change |= caches_[courbe->indice()].image.change;
    const double echelle = plot_->devicePixelRatioF();
    const QRectF bande = change.isEmpty() ? QRectF()
                                          : QRectF(change.x() / echelle, change.y() / echelle, change.width() / echelle,
                                                   change.height() / echelle)
                                                    .adjusted(-1, -1, 1, 1) &
                                                QRectF(plot_->rect());
    if (!bande.isEmpty()) {
      // The strip is cleared and drawn under the same clip, so that they meet pixel for
      // pixel at any scale.
      peintre->save();
      peintre->setClipRect(bande);
      peintre->setCompositionMode(QPainter::CompositionMode_Clear);
      // A little wider than the clip, which alone sets its edges: a fill as large as the
      // chart would have Qt share it out between threads for a few pixels.
      peintre->fillRect(bande.adjusted(-2, -2, 2, 2), Qt::transparent);
      peintre->restore();
      for (QCPLayerable* enfant : couche->children()) {
        if (!enfant->realVisibility()) continue;
        peintre->save();
        peintre->setClipRect(bande);
        peintre->setClipRect(AccesCalque::decoupe(enfant).translated(0, -1), Qt::IntersectClip);
        AccesCalque::lissage(enfant, peintre);
        AccesCalque::dessiner(enfant, peintre);
        peintre->restore();
      }
    }
    // A curve left out of the strip must not only show its picture at the next draw.
    for (CourbeReduite* courbe : courbes_) courbe->fin_actualisation();
    delete peintre;
    tampon->donePainting();
    tampon->setInvalidated(false);
    const QRect zone = bande.toAlignedRect() & plot_->rect();
    if (!zone.isEmpty()) plot_->repaint(zone);
    return;
  }
  plot_->replot(QCustomPlot::rpImmediateRefresh);
}
