#include "chart/courbe_reduite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>

#include "chart/croix_courbe.h"
#include "chart/geometrie_courbe.h"
#include "chart/stylo_courbe.h"
#include "chart/trace_courbe.h"

namespace {

// Drawn without its picture: all it may have drawn over counts as changed.
const QRect tout_l_appareil(QPoint(-(1 << 24), -(1 << 24)), QPoint(1 << 24, 1 << 24));

// The rightmost x the points and bands reach, -infinity for none.
double extreme_droite(const std::vector<QPointF>& points, const std::vector<ProfilBande>& bandes) {
  double droite = -infini;
  for (const QPointF& p : points) droite = std::max(droite, p.x());
  for (const ProfilBande& b : bandes)
    if (!b.haut.empty()) droite = std::max(droite, b.haut.back().x());
  return droite;
}

// What of the picture was drawn again ends where the ink before and after it ends.
void borner_change(QRect& change, const QTransform& vers_appareil, double droite) {
  if (change.isEmpty() || change == tout_l_appareil) return;
  if (!std::isfinite(droite)) {
    if (droite < 0) change = QRect();
    return;
  }
  const double x = std::ceil(vers_appareil.map(QPointF(droite, 0)).x()) + 1;
  if (x <= change.left()) {
    change = QRect();
  } else if (x < change.right() + 1) {
    change.setRight(static_cast<int>(x) - 1);
  }
}

}  // namespace

CourbeReduite::CourbeReduite(QCPAxis* axe_temps, QCPAxis* axe_valeurs, const DonneesGraphique* donnees, int indice,
                             size_t n, CacheCourbe* cache)
    : QCPAbstractPlottable(axe_temps, axe_valeurs),
      donnees_(donnees),
      indice_(indice),
      n_(n),
      cache_propre_(cache ? nullptr : std::make_unique<CacheCourbe>()),
      cache_(cache ? cache : cache_propre_.get()) {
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

void CourbeReduite::actualiser_image(QCPPainter* painter) {
  image_a_jour_ = false;
  if (!realVisibility()) return;
  painter->save();
  // As the layer sets it for each of its children.
  painter->setClipRect(clipRect().translated(0, -1));
  applyDefaultAntialiasingHint(painter);
  montrer_ = false;
  draw(painter);
  montrer_ = true;
  painter->restore();
}

void CourbeReduite::draw(QCPPainter* painter) {
  if (image_a_jour_) {
    image_a_jour_ = false;
    montrer_image(painter, cache_->image);
    return;
  }
  points_dessines_ = 0;
  if (!keyAxis() || !valueAxis() || n_ == 0) return;
  if (!preparation_.faite && image_possible(painter)) preparer_voisines(painter);
  if (croix_)
    dessiner_croix(painter);
  else
    dessiner_lignes(painter);
  // The next draw (the chart resized, say) starts again.
  preparation_ = {};
  cache_->image.vue = vue();
}

ImageGardee::Vue CourbeReduite::vue() const {
  return {keyAxis()->range().lower,   keyAxis()->range().upper, valueAxis()->range().lower,
          valueAxis()->range().upper, donnees_->version,        n_};
}

bool CourbeReduite::redessin_entier(const EtatPeintre& etat) const {
  const ImageGardee& image = cache_->image;
  const ImageGardee::Cle cle = cle_image(etat);
  const ImageGardee::Vue v = vue(), w = image.vue;
  return image.pixels.isNull() || !(image.cle == cle) || v.x_min != w.x_min || v.x_max != w.x_max ||
         v.y_min != w.y_min || v.y_max != w.y_max || v.version != w.version || v.n < w.n;
}

void CourbeReduite::preparer_voisines(QCPPainter* painter) {
  // The curves of one axes share the painter's transform and clip: the first to draw
  // brings every one's picture up to date, each in a thread of its own, when it must be
  // drawn whole (a new range, size, width...); parts still go through the shared draft,
  // one curve at a time, when each draws.
  std::vector<CourbeReduite*> courbes;
  std::vector<EtatPeintre> etats;
  const EtatPeintre etat = etat_peintre(painter);
  auto meme_cache = [&](const CourbeReduite* c) {
    return std::any_of(courbes.begin(), courbes.end(), [&](const CourbeReduite* d) { return d->cache_ == c->cache_; });
  };
  const QList<QCPLayerable*> voisines = layer() ? layer()->children() : QList<QCPLayerable*>{this};
  for (QCPLayerable* l : voisines) {
    auto* c = qobject_cast<CourbeReduite*>(l);
    if (!c || !c->realVisibility() || c->preparation_.faite || c->n_ == 0 || c->keyAxis() != keyAxis() ||
        c->valueAxis() != valueAxis() || c->clipRect() != clipRect() || meme_cache(c))
      continue;
    EtatPeintre e = etat;
    painter->save();
    if (c->croix_) {
      c->applyScattersAntialiasingHint(painter);
      e.stylo = stylo_croix(c->couleur_, c->epaisseur_croix_);
    } else {
      c->applyDefaultAntialiasingHint(painter);
      e.stylo = c->pen();
    }
    e.lisse = painter->testRenderHint(QPainter::Antialiasing);
    painter->restore();
    // New samples alone draw only the pictures' right ends, one curve after the other.
    if (!c->redessin_entier(e)) continue;
    courbes.push_back(c);
    etats.push_back(e);
  }
  std::vector<std::thread> fils;
  for (size_t k = 1; k < courbes.size(); ++k) {
    try {
      fils.emplace_back([c = courbes[k], &e = etats[k]] { c->preparer(e); });
    } catch (const std::system_error&) {
      courbes[k]->preparer(etats[k]);
    }
  }
  if (!courbes.empty()) courbes[0]->preparer(etats[0]);
  for (std::thread& f : fils) f.join();
}

void CourbeReduite::preparer(const EtatPeintre& etat) {
  preparation_.faite = true;
  const QRectF axes = clipRect();
  ImageGardee& image = cache_->image;
  if (croix_) {
    const ReductionCroix::Liste liste = traits_croix(axes);
    preparation_.liste = liste;
    const std::vector<QLineF>& traits = *liste.traits;
    if (mettre_a_jour_image(etat, image, retenir(changement_traits(liste)), dessin_traits(traits), true)) {
      image.traits = traits;
      image.appel_traits = liste.appel;
      preparation_.depuis = infini;
    }
  } else {
    const double portee = portee_stylo(largeur_);
    // The bands are cut to the painter's clip, as when drawn.
    const QRectF clip = etat.clip.isEmpty() ? axes : etat.clip;
    chemin_reduit(axes.adjusted(-portee, -portee, portee, portee), clip, preparation_.chemin, preparation_.bandes);
    const Chemin& chemin = preparation_.chemin;
    const std::vector<ProfilBande>& bandes = preparation_.bandes;
    if (mettre_a_jour_image(etat, image, retenir(changement_chemin(chemin, bandes)),
                            dessin_chemin(chemin, bandes, axes), true)) {
      image.chemin = chemin.points;
      image.debuts = chemin.debuts;
      cache_->bandes_image = bandes;
      preparation_.depuis = infini;
    }
  }
}

std::function<double()> CourbeReduite::retenir(std::function<double()> changement) {
  return [this, changement = std::move(changement)] {
    preparation_.depuis = changement();
    return *preparation_.depuis;
  };
}

std::function<double()> CourbeReduite::changement_connu(const std::function<double()>& changement) const {
  // Where a preparation already compared the drawing with the picture, for the same
  // painter and picture.
  if (preparation_.depuis) return [depuis = *preparation_.depuis] { return depuis; };
  return changement;
}

std::function<double()> CourbeReduite::changement_chemin(const Chemin& chemin,
                                                         const std::vector<ProfilBande>& bandes) const {
  return [&chemin, &bandes, &image = cache_->image, &vues = cache_->bandes_image, portee = portee_stylo(largeur_)]() {
    // The first point that differs from the picture's path, or starts a stretch in one
    // of them only.
    const size_t commun = std::min(chemin.points.size(), image.chemin.size());
    size_t k = 0;
    while (k < commun && memes_points(chemin.points[k], image.chemin[k])) ++k;
    const auto difference =
        std::mismatch(chemin.debuts.begin(), chemin.debuts.end(), image.debuts.begin(), image.debuts.end());
    if (difference.first != chemin.debuts.end()) k = std::min(k, *difference.first);
    if (difference.second != image.debuts.end()) k = std::min(k, *difference.second);
    double depuis = infini;
    // Whatever the pen drew from point k - 1 on goes; from the first point on when that
    // one moved (a dense band ahead of it leaves the path starting at its last sample).
    if (k > 0 && (k < chemin.points.size() || k < image.chemin.size())) {
      depuis = chemin.points[k - 1].x() - portee;
    } else if (k == 0) {
      if (!chemin.points.empty()) depuis = std::min(depuis, chemin.points[0].x() - portee);
      if (!image.chemin.empty()) depuis = std::min(depuis, image.chemin[0].x() - portee);
    }
    // And the bands from the first x where their outline differs, a pixel before for
    // the edge's anti-aliasing.
    for (size_t j = 0; j < std::max(bandes.size(), vues.size()); ++j) {
      if (j < bandes.size() && j < vues.size() && bandes[j] == vues[j]) continue;
      if (j >= bandes.size() || j >= vues.size()) {
        const ProfilBande& seule = j < bandes.size() ? bandes[j] : vues[j];
        depuis = std::min(depuis, seule.haut.front().x() - 1);
      } else {
        const ProfilBande &a = bandes[j], &b = vues[j];
        size_t m = 0;
        while (m < a.haut.size() && m < b.haut.size() && memes_points(a.haut[m], b.haut[m]) &&
               memes_points(a.bas[m], b.bas[m]))
          ++m;
        const double x = m == 0 ? std::min(a.haut.front().x(), b.haut.front().x()) : a.haut[m - 1].x();
        depuis = std::min(depuis, x - 1);
      }
      break;
    }
    return depuis;
  };
}

std::function<void(QCPPainter*, double)> CourbeReduite::dessin_chemin(const Chemin& chemin,
                                                                      const std::vector<ProfilBande>& bandes,
                                                                      const QRectF& axes) const {
  return [&chemin, &bandes, axes, stylo = pen(), couleur = couleur_](QCPPainter* p, double depuis) {
    remplir_bandes(p, bandes, depuis, couleur);
    tracer_chemin(p, chemin, depuis, stylo, axes);
  };
}

std::function<double()> CourbeReduite::changement_traits(const ReductionCroix::Liste& liste) const {
  return [&traits = *liste.traits, &image = cache_->image, portee_trait = portee_stylo(epaisseur_croix_),
          suite = image_suit(liste), depuis_liste = liste.depuis]() {
    auto gauche = [](const QLineF& t) { return std::min(t.x1(), t.x2()); };
    // When the picture's bars are the list before this one, they are the same up to
    // where the list was made again.
    const size_t commun = suite ? std::min({depuis_liste, traits.size(), image.traits.size()}) : 0;
    // Compared exactly: QLineF's own comparison is fuzzy, and slow over every bar.
    const auto difference =
        std::mismatch(traits.begin() + static_cast<std::ptrdiff_t>(commun), traits.end(),
                      image.traits.begin() + static_cast<std::ptrdiff_t>(commun), image.traits.end(),
                      [](const QLineF& a, const QLineF& b) {
                        return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
                      });
    if (difference.first == traits.end() && difference.second == image.traits.end()) return infini;
    // The bars from the first change on, in either drawing, go with the pen's reach.
    double depuis = infini;
    for (auto t = difference.first; t != traits.end(); ++t) depuis = std::min(depuis, gauche(*t));
    for (auto t = difference.second; t != image.traits.end(); ++t) depuis = std::min(depuis, gauche(*t));
    return depuis - portee_trait;
  };
}

bool CourbeReduite::image_suit(const ReductionCroix::Liste& liste) const {
  return cache_->image.appel_traits != 0 && cache_->image.appel_traits + 1 == liste.appel;
}

std::function<void(QCPPainter*, double)> CourbeReduite::dessin_traits(const std::vector<QLineF>& traits) const {
  return [&traits, couleur = couleur_, epaisseur = epaisseur_croix_, demi = taille_croix_ / 2.0](QCPPainter* p,
                                                                                                 double depuis) {
    // From the first bar that may reach `depuis`: the ones after it that do not are
    // clipped away.
    remplir_traits(p, traits, premier_trait(traits, demi, depuis - portee_stylo(epaisseur)), couleur, epaisseur);
  };
}

void CourbeReduite::chemin_reduit(const QRectF& cadre, const QRectF& axes, Chemin& chemin,
                                  std::vector<ProfilBande>& bandes) const {
  QCPAxis* axe_x = keyAxis();
  QCPAxis* axe_y = valueAxis();
  const QRect rect = axe_x->axisRect()->rect();
  ReductionColonnes& r = cache_->lignes;
  const double* xs = donnees_->liste_temps.data();
  const double* ys = donnees_->temperatures[indice_].data();
  // Columns past either edge hold the samples whose stroke reaches back into the axes.
  const int marge = static_cast<int>(std::ceil(portee_stylo(largeur_)));
  r.mettre_a_jour({axe_x->range().lower, axe_x->range().upper, rect.left(), rect.width(), marge, donnees_->version}, xs,
                  ys, n_);
  ReductionEnveloppe& e = cache_->enveloppe;
  e.mettre_a_jour({axe_x->range().lower, axe_x->range().upper, rect.left(), rect.width(), marge, donnees_->version}, xs,
                  ys, n_, &r.pyramide);
  const std::vector<ReductionEnveloppe::Bande> etendues = e.bandes(xs);
  bandes.clear();
  auto x_pixel = [axe_x](double x) { return axe_x->coordToPixel(x); };
  auto y_pixel = [axe_y](double y) { return axe_y->coordToPixel(y); };
  ProfilsBandes& profils = cache_->profils;
  profils.mettre_a_jour({axe_x->range().lower, axe_x->range().upper, axe_y->range().lower, axe_y->range().upper,
                         QRectF(rect), axes, largeur_ / 2, donnees_->version},
                        e, etendues, xs, x_pixel, y_pixel);
  for (const ProfilBande& profil : profils.profils)
    if (!profil.haut.empty()) bandes.push_back(profil);
  const std::vector<size_t>& indices = r.gardes(ys);
  // A band replaces the kept samples within it: the path runs to its first sample and
  // starts again at its last.
  constexpr size_t coupure = SIZE_MAX;
  std::vector<size_t> suite;
  suite.reserve(indices.size() + 3 * etendues.size());
  auto garder = [&](size_t i) {
    if (suite.empty() || suite.back() != i) suite.push_back(i);
  };
  auto traverser = [&](const ReductionEnveloppe::Bande& etendue) {
    garder(etendue.premier);
    suite.push_back(coupure);
    suite.push_back(etendue.dernier);
  };
  size_t b = 0;
  for (size_t i : indices) {
    while (b < etendues.size() && etendues[b].premier <= i) traverser(etendues[b++]);
    if (b > 0 && i <= etendues[b - 1].dernier) continue;
    garder(i);
  }
  while (b < etendues.size()) traverser(etendues[b++]);
  std::vector<QPointF> points;
  points.reserve(suite.size() + 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (size_t i : suite)
    points.push_back(i == coupure ? QPointF(nan, nan)
                                  : QPointF(borne(axe_x->coordToPixel(xs[i])), borne(axe_y->coordToPixel(ys[i]))));
  // Samples that all fall on one point still make a line, of no length, as they would
  // drawn one by one; a lone sample makes none.
  if (points.size() == 1 && n_ > 1) points.push_back(points[0]);
  // Only what the pen can bring into the axes is kept: each stretch inside `cadre`
  // becomes a path of its own.
  couper_chemin(points, cadre, chemin);
}

void CourbeReduite::dessiner_lignes(QCPPainter* painter) {
  const double portee = portee_stylo(largeur_);
  const QRectF axes = clipRect();
  Chemin chemin;
  std::vector<ProfilBande> bandes;
  if (preparation_.faite) {
    chemin = std::move(preparation_.chemin);
    bandes = std::move(preparation_.bandes);
  } else {
    // The bands are cut to the painter's own clip (QCustomPlot sets it a pixel above the
    // axes), on which no device then has to cut them.
    const QRectF clip = painter->hasClipping() ? painter->clipBoundingRect() : axes;
    chemin_reduit(axes.adjusted(-portee, -portee, portee, portee), clip, chemin, bandes);
  }
  points_dessines_ = chemin.points.size();
  for (const ProfilBande& bande : bandes) points_dessines_ += 2 * bande.haut.size();
  if (!image_possible(painter)) {
    cache_->image.change = tout_l_appareil;
    if (montrer_) dessin_chemin(chemin, bandes, axes)(painter, -infini);
    return;
  }
  painter->setPen(pen());
  ImageGardee& image = cache_->image;
  const double droite =
      std::max(extreme_droite(image.chemin, cache_->bandes_image), extreme_droite(chemin.points, bandes)) + portee;
  peindre(painter, changement_connu(changement_chemin(chemin, bandes)), dessin_chemin(chemin, bandes, axes), droite);
  image.chemin = std::move(chemin.points);
  image.debuts = std::move(chemin.debuts);
  cache_->bandes_image = std::move(bandes);
}

ReductionCroix::Liste CourbeReduite::traits_croix(const QRectF& axes) const {
  // One cross per pixel a sample falls in: the samples of a column are grouped by pixel
  // row, and each group is drawn as the crosses at its corners.
  const double demi = taille_croix_ / 2.0;
  const double portee_trait = portee_stylo(epaisseur_croix_);
  const QRectF cadre = axes.adjusted(-portee_trait, -portee_trait, portee_trait, portee_trait);
  ReductionCroix& c = cache_->croix;
  // Folded as far as the largest crosses the settings give reach (width 10: 15 pt crosses
  // of 2 pt bars), so that "Valider" with another width folds nothing again.
  constexpr double portee_repliee = 14;
  c.mettre_a_jour(keyAxis(), valueAxis(), keyAxis()->axisRect()->rect(), std::max(demi + portee_trait, portee_repliee),
                  donnees_->version, donnees_->liste_temps.data(), donnees_->temperatures[indice_].data(), n_);
  return c.traits_gardes(demi, cadre);
}

void CourbeReduite::dessiner_croix(QCPPainter* painter) {
  const ReductionCroix::Liste liste = preparation_.liste ? *preparation_.liste : traits_croix(clipRect());
  const std::vector<QLineF>& traits = *liste.traits;
  points_dessines_ = liste.croix;
  applyScattersAntialiasingHint(painter);
  const QPen stylo = stylo_croix(couleur_, epaisseur_croix_);
  if (!image_possible(painter)) {
    cache_->image.change = tout_l_appareil;
    if (montrer_) tracer_traits(painter, traits, 0, stylo);
    return;
  }
  painter->setPen(stylo);
  ImageGardee& image = cache_->image;
  const double demi = taille_croix_ / 2.0;
  const double droite =
      std::max(droite_traits(image.traits, demi), droite_traits(traits, demi)) + portee_stylo(epaisseur_croix_);
  peindre(painter, changement_connu(changement_traits(liste)), dessin_traits(traits), droite);
  // The picture keeps its own copy of the bars, brought up to date from where the list
  // was made again when it holds the list before.
  if (image_suit(liste)) {
    const size_t commun = std::min(liste.depuis, image.traits.size());
    image.traits.resize(commun);
    image.traits.insert(image.traits.end(), traits.begin() + static_cast<std::ptrdiff_t>(commun), traits.end());
  } else {
    image.traits = traits;
  }
  image.appel_traits = liste.appel;
}

void CourbeReduite::peindre(QCPPainter* painter, const std::function<double()>& changement,
                            const std::function<void(QCPPainter*, double)>& dessin, double droite) {
  ImageGardee& image = cache_->image;
  const QRect avant = image.change;
  image.change = QRect();
  const bool prete = peindre_image(painter, image, changement, dessin, montrer_);
  borner_change(image.change, painter->deviceTransform(), droite);
  image.change |= avant;
  image_a_jour_ = !montrer_ && prete;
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
