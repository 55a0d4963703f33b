#include "chart/enveloppe_courbe.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

void ReductionEnveloppe::mettre_a_jour(const Cle& c, const double* xs, const double* ys, size_t n,
                                       const PyramideSerie* pyramide) {
  const int nombre = (std::max(c.largeur, 0) + 2 * std::max(c.marge, 0)) * tranches;
  if (!(c == cle) || n < traites) {
    cle = c;
    traites = 0;
    colonnes.assign(static_cast<size_t>(nombre), Tranche{});
  }
  if (c.largeur <= 0 || c.x_max <= c.x_min) {
    traites = n;
    return;
  }
  const double echelle = c.largeur * tranches / (c.x_max - c.x_min);
  const double marge = std::max(c.marge, 0) * tranches;
  auto decalage_de = [&](double x) { return std::floor((x - c.x_min) * echelle) + marge; };
  if (traites == 0 && pyramide) {
    // Times never decrease: the samples of slice k start at the first whose offset
    // reaches k, with the same arithmetic as sample by sample.
    auto debut_de = [&](size_t depuis, double k) {
      return static_cast<size_t>(
          std::partition_point(xs + depuis, xs + n, [&](double x) { return decalage_de(x) < k; }) - xs);
    };
    size_t debut = debut_de(0, 0);
    for (size_t k = 0; k < static_cast<size_t>(nombre) && debut < n; ++k) {
      const size_t fin = debut_de(debut, static_cast<double>(k + 1));
      if (fin > debut) {
        const PyramideSerie::Extremes e = pyramide->extremes(ys, debut, fin);
        colonnes[k] = {debut, fin - 1, fin - debut, e.mini, e.maxi};
      }
      debut = fin;
    }
    traites = n;
    return;
  }
  for (size_t i = traites; i < n; ++i) {
    const double decalage = decalage_de(xs[i]);
    if (!(decalage >= 0 && decalage < nombre)) continue;
    Tranche& t = colonnes[static_cast<size_t>(decalage)];
    if (t.nombre == 0) {
      t = {i, i, 1, ys[i], ys[i]};
    } else {
      t.dernier = i;
      ++t.nombre;
      t.mini = std::min(t.mini, ys[i]);
      t.maxi = std::max(t.maxi, ys[i]);
    }
  }
  traites = n;
}

std::vector<ReductionEnveloppe::Bande> ReductionEnveloppe::bandes(const double* xs) const {
  std::vector<Bande> b;
  if (cle.largeur <= 0 || cle.x_max <= cle.x_min) return b;
  const double echelle = cle.largeur / (cle.x_max - cle.x_min);
  const size_t nombre = colonnes.size() / tranches;
  bool ouverte = false;
  for (size_t c = 0; c < nombre; ++c) {
    size_t compte = 0, premier = 0, dernier = 0;
    for (size_t s = c * tranches; s < (c + 1) * tranches; ++s) {
      const Tranche& t = colonnes[s];
      if (t.nombre == 0) continue;
      if (compte == 0) premier = t.premier;
      dernier = t.dernier;
      compte += t.nombre;
    }
    if (compte < densite_mini) {
      ouverte = false;
      continue;
    }
    // A column joins the band before it only when its first sample follows closely the
    // band's last: the pen along them then covers the span between, as the fill does.
    if (ouverte && (xs[premier] - xs[b.back().dernier]) * echelle <= ecart_maxi) {
      b.back().dernier = dernier;
      b.back().fin = (c + 1) * tranches;
    } else {
      b.push_back({premier, dernier, c * tranches, (c + 1) * tranches});
    }
    ouverte = true;
  }
  return b;
}

namespace {

// The outline of `bande`. Where `ancien` is the outline of the same band before samples
// were appended to it, its slices from `changee` on touched, and `fin_ancienne` the x it
// ended at, what lies left of the touched slices' reach is moved out of it and the rest
// outlined anew. `fin` is set to where the outline ends.
ProfilBande contour_bande(const ReductionEnveloppe& r, const ReductionEnveloppe::Bande& bande, const double* xs,
                          const std::function<double(double)>& x_pixel, const std::function<double(double)>& y_pixel,
                          double h, const QRectF& cadre, ProfilBande* ancien, double fin_ancienne, size_t changee,
                          double& fin) {
  // Each slice as a box from its first sample to its last, from its highest to its
  // lowest; the pen's disc swept around it.
  struct Boite {
    double gauche, droite, haut, bas;
  };
  auto borne = [](double v) { return std::clamp(v, -1e300, 1e300); };
  auto boite = [&](const ReductionEnveloppe::Tranche& t) {
    const double a = borne(y_pixel(t.maxi)), b = borne(y_pixel(t.mini));
    return Boite{x_pixel(xs[t.premier]), x_pixel(xs[t.dernier]), std::min(a, b), std::max(a, b)};
  };
  // The band's first and last slices that hold samples.
  size_t premiere_tranche = bande.debut, derniere_tranche = bande.fin;
  while (premiere_tranche < bande.fin && r.colonnes[premiere_tranche].nombre == 0) ++premiere_tranche;
  while (derniere_tranche > premiere_tranche && r.colonnes[derniere_tranche - 1].nombre == 0) --derniere_tranche;
  ProfilBande contour;
  fin = 0;
  if (premiere_tranche == bande.fin) return contour;
  const double debut = std::max(boite(r.colonnes[premiere_tranche]).gauche - h, cadre.left());
  fin = std::min(boite(r.colonnes[derniere_tranche - 1]).droite + h, cadre.right());
  if (!(debut <= fin)) return contour;
  // Left of what the touched slices reach, the outline is the one before.
  double stable = -std::numeric_limits<double>::infinity();
  if (ancien) {
    stable = std::numeric_limits<double>::infinity();
    for (size_t s = std::max(changee, premiere_tranche); s < derniere_tranche; ++s)
      if (r.colonnes[s].nombre > 0) stable = std::min(stable, boite(r.colonnes[s]).gauche - h);
  }
  // The outline is sampled every quarter pixel, on a grid fixed to the pixels, so that
  // the same samples always give the same outline.
  constexpr double pas = 1.0 / ReductionEnveloppe::tranches;
  stable = std::min({stable, fin_ancienne, fin});
  std::vector<double> positions;
  double grille = (std::floor(debut / pas) + 1) * pas;
  std::vector<Boite> boites;
  if (ancien && stable > debut && !ancien->haut.empty() && ancien->haut.front().x() == debut) {
    // Its points run left to right: those left of `stable` are kept, the rest dropped.
    contour = std::move(*ancien);
    const auto garde = std::lower_bound(contour.haut.begin(), contour.haut.end(), stable,
                                        [](const QPointF& q, double x) { return q.x() < x; });
    const size_t gardes = static_cast<size_t>(garde - contour.haut.begin());
    contour.haut.resize(gardes);
    contour.bas.resize(gardes);
    grille = std::max(grille, std::ceil(stable / pas) * pas);
    // Only the slices whose disc reaches the part outlined again: times never decrease,
    // so the slices' right ends do not either.
    for (size_t s = derniere_tranche; s-- > premiere_tranche;) {
      if (r.colonnes[s].nombre == 0) continue;
      const Boite b = boite(r.colonnes[s]);
      if (b.droite + h < stable) break;
      boites.push_back(b);
    }
    std::reverse(boites.begin(), boites.end());
  } else {
    positions.push_back(debut);
    for (size_t s = premiere_tranche; s < derniere_tranche; ++s)
      if (r.colonnes[s].nombre > 0) boites.push_back(boite(r.colonnes[s]));
  }
  for (double x = grille; x < fin; x += pas) positions.push_back(x);
  if (fin > debut) positions.push_back(fin);
  contour.haut.reserve(contour.haut.size() + positions.size());
  contour.bas.reserve(contour.bas.size() + positions.size());
  size_t premiere = 0;
  for (double x : positions) {
    while (premiere < boites.size() && boites[premiere].droite + h < x) ++premiere;
    double haut_x = std::numeric_limits<double>::infinity(), bas_x = -haut_x;
    for (size_t k = premiere; k < boites.size() && boites[k].gauche - h <= x; ++k) {
      const Boite& b = boites[k];
      const double d = x < b.gauche ? b.gauche - x : x > b.droite ? x - b.droite : 0;
      const double c = std::sqrt(std::max(0.0, h * h - d * d));
      haut_x = std::min(haut_x, b.haut - c);
      bas_x = std::max(bas_x, b.bas + c);
    }
    if (haut_x > bas_x) continue;
    haut_x = std::clamp(haut_x, cadre.top(), cadre.bottom());
    bas_x = std::clamp(bas_x, cadre.top(), cadre.bottom());
    contour.haut.emplace_back(x, haut_x);
    contour.bas.emplace_back(x, bas_x);
  }
  return contour;
}

}  // namespace

ProfilBande profil_bande(const ReductionEnveloppe& r, const ReductionEnveloppe::Bande& bande, const double* xs,
                         const std::function<double(double)>& x_pixel, const std::function<double(double)>& y_pixel,
                         double h, const QRectF& cadre) {
  double fin = 0;
  return contour_bande(r, bande, xs, x_pixel, y_pixel, h, cadre, nullptr, 0, 0, fin);
}

void ProfilsBandes::mettre_a_jour(const Cle& c, const ReductionEnveloppe& r,
                                  const std::vector<ReductionEnveloppe::Bande>& nouvelles, const double* xs,
                                  const std::function<double(double)>& x_pixel,
                                  const std::function<double(double)>& y_pixel) {
  const bool gardes = c == cle;
  cle = c;
  std::vector<ProfilBande> faits(nouvelles.size());
  std::vector<double> fins_faites(nouvelles.size(), 0);
  for (size_t j = 0; j < nouvelles.size(); ++j) {
    const ReductionEnveloppe::Bande& b = nouvelles[j];
    const ReductionEnveloppe::Bande* avant = gardes && j < etendues.size() ? &etendues[j] : nullptr;
    if (avant && avant->premier == b.premier && avant->dernier == b.dernier && avant->debut == b.debut &&
        avant->fin == b.fin) {
      // The same samples: the same outline.
      faits[j] = std::move(profils[j]);
      fins_faites[j] = fins[j];
    } else if (avant && avant->premier == b.premier && avant->debut == b.debut && b.dernier >= avant->dernier &&
               b.fin >= avant->fin && avant->fin >= static_cast<size_t>(ReductionEnveloppe::tranches)) {
      // Grown at its right end: from its former last column on.
      faits[j] = contour_bande(r, b, xs, x_pixel, y_pixel, c.h, c.cadre, &profils[j], fins[j],
                               avant->fin - ReductionEnveloppe::tranches, fins_faites[j]);
    } else {
      faits[j] = contour_bande(r, b, xs, x_pixel, y_pixel, c.h, c.cadre, nullptr, 0, 0, fins_faites[j]);
    }
  }
  etendues = nouvelles;
  profils = std::move(faits);
  fins = std::move(fins_faites);
}

bool ProfilBande::operator==(const ProfilBande& autre) const {
  return std::equal(haut.begin(), haut.end(), autre.haut.begin(), autre.haut.end(), memes_points) &&
         std::equal(bas.begin(), bas.end(), autre.bas.begin(), autre.bas.end(), memes_points);
}

size_t premier_point(const ProfilBande& profil, double depuis) {
  // A part drawn again starts a pixel early: the anti-aliasing of its cut edge stays
  // left of what is copied.
  const auto debut = std::lower_bound(profil.haut.begin(), profil.haut.end(), depuis - 1,
                                      [](const QPointF& q, double x) { return q.x() < x; });
  return static_cast<size_t>(std::max<std::ptrdiff_t>(0, debut - profil.haut.begin() - 1));
}

QPolygonF polygone(const ProfilBande& profil, size_t debut, size_t fin) {
  QPolygonF p;
  if (fin <= debut) return p;
  p.reserve(static_cast<qsizetype>(2 * (fin - debut)));
  for (size_t i = debut; i < fin; ++i) p << profil.haut[i];
  for (size_t i = fin; i-- > debut;) p << profil.bas[i];
  return p;
}

QPolygonF polygone(const ProfilBande& profil, double depuis) {
  return polygone(profil, premier_point(profil, depuis), profil.haut.size());
}
