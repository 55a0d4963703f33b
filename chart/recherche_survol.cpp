#include "chart/recherche_survol.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Affine {
  double a = 1, b = 0;  // pixel = a * v + b
  double pixel(double v) const { return a * v + b; }
  double valeur(double px) const { return (px - b) / a; }
  bool valide() const { return std::isfinite(a) && std::isfinite(b) && a != 0; }
};

Affine lire_affine(const std::function<double(double)>& vers_pixel) {
  const double p0 = vers_pixel(0);
  return {vers_pixel(1) - p0, p0};
}

double distance_intervalle(double v, double bas, double haut) {
  if (bas > haut) std::swap(bas, haut);
  if (v < bas) return bas - v;
  if (v > haut) return v - haut;
  return 0;
}

struct Meilleur {
  double d2;
  bool trouve = false;
  size_t courbe = 0;
  double temps = 0, valeur = 0, px = 0, py = 0;
};

class Recherche {
 public:
  Recherche(const CourbeSurvol& c, size_t indice, Affine ax, Affine ay, QPointF p, Meilleur& m)
      : c_(c), indice_(indice), ax_(ax), ay_(ay), px_(p.x()), py_(p.y()), m_(m) {}

  // Samples [debut, fin) for crosses; segments (i, i+1), i in [debut, fin), for lines.
  void parcourir(size_t debut, size_t fin, size_t centre) {
    if (debut >= fin) return;
    const size_t B = BlocsValeurs::taille;
    if (!c_.blocs || c_.blocs->mini.size() != (c_.n + B - 1) / B || c_.blocs->maxi.size() != c_.blocs->mini.size()) {
      examiner(debut, fin);
      return;
    }
    // Blocks from the pointer outwards, so the best distance shrinks early and far blocks are skipped.
    const size_t k_debut = debut / B, k_fin = (fin - 1) / B;
    const size_t k_centre = std::clamp(centre / B, k_debut, k_fin);
    // Each side stops at its first block lying too far along the time axis.
    size_t droite = k_centre, gauche = k_centre;
    bool vers_droite = true, vers_gauche = k_centre > k_debut;
    while (vers_droite || vers_gauche) {
      if (vers_droite) {
        vers_droite = visiter(droite, debut, fin) && droite < k_fin;
        ++droite;
      }
      if (vers_gauche) {
        --gauche;
        vers_gauche = visiter(gauche, debut, fin) && gauche > k_debut;
      }
    }
  }

 private:
  // False when the block lies too far along the time axis (and so do those beyond it).
  bool visiter(size_t k, size_t debut, size_t fin) {
    const size_t B = BlocsValeurs::taille;
    const size_t i0 = std::max(k * B, debut);
    const size_t i1 = std::min((k + 1) * B, fin);
    const size_t dernier = std::min((k + 1) * B, c_.n - 1);
    const double dh = distance_intervalle(px_, ax_.pixel(c_.x[k * B]), ax_.pixel(c_.x[dernier]));
    if (dh * dh > m_.d2) return false;
    const double mini = c_.blocs->mini[k], maxi = c_.blocs->maxi[k];
    if (!(mini <= maxi)) return true;  // no finite value in the block
    const double dv = distance_intervalle(py_, ay_.pixel(mini), ay_.pixel(maxi));
    if (dh * dh + dv * dv <= m_.d2) examiner(i0, i1);
    return true;
  }

  void examiner(size_t i0, size_t i1) {
    if (c_.croix || c_.n == 1) {
      for (size_t i = i0; i < i1; ++i) retenir(i, 0.0, ax_.pixel(c_.x[i]), ay_.pixel(c_.y[i]));
      return;
    }
    for (size_t i = i0; i < i1; ++i) {
      const double x0 = ax_.pixel(c_.x[i]), y0 = ay_.pixel(c_.y[i]);
      const double dx = ax_.pixel(c_.x[i + 1]) - x0, dy = ay_.pixel(c_.y[i + 1]) - y0;
      const double l2 = dx * dx + dy * dy;
      double t = l2 > 0 ? ((px_ - x0) * dx + (py_ - y0) * dy) / l2 : 0.0;
      // On a sample, report the sample itself: 120 s, not 119.999... s.
      t = t <= 1e-9 ? 0.0 : t >= 1 - 1e-9 ? 1.0 : t;
      retenir(i, t, x0 + t * dx, y0 + t * dy);
    }
  }

  void retenir(size_t i, double t, double qx, double qy) {
    const double d2 = (qx - px_) * (qx - px_) + (qy - py_) * (qy - py_);
    if (!(d2 < m_.d2 || (!m_.trouve && d2 <= m_.d2))) return;
    double temps = c_.x[i], valeur = c_.y[i];
    if (t == 1) {
      temps = c_.x[i + 1];
      valeur = c_.y[i + 1];
    } else if (t > 0) {
      temps += t * (c_.x[i + 1] - c_.x[i]);
      valeur += t * (c_.y[i + 1] - c_.y[i]);
    }
    m_ = {d2, true, indice_, temps, valeur, qx, qy};
  }

  const CourbeSurvol& c_;
  size_t indice_;
  Affine ax_, ay_;
  double px_, py_;
  Meilleur& m_;
};

}  // namespace

BlocsValeurs construire_blocs(const double* y, size_t n) {
  BlocsValeurs b;
  if (n == 0) return b;
  const size_t B = BlocsValeurs::taille;
  const size_t nb = (n + B - 1) / B;
  b.mini.assign(nb, std::numeric_limits<double>::infinity());
  b.maxi.assign(nb, -std::numeric_limits<double>::infinity());
  for (size_t k = 0; k < nb; ++k) {
    const size_t fin = std::min((k + 1) * B, n - 1);
    double mn = b.mini[k], mx = b.maxi[k];
    for (size_t i = k * B; i <= fin; ++i) {
      const double v = y[i];
      if (v < mn) mn = v;  // NaN compares false and is left out
      if (v > mx) mx = v;
    }
    b.mini[k] = mn;
    b.maxi[k] = mx;
  }
  return b;
}

std::optional<PointSurvol> chercher_point_proche(const std::vector<CourbeSurvol>& courbes,
                                                 const ProjectionPixels& projection, QPointF pointeur, double rayon) {
  if (courbes.empty() || !(rayon >= 0)) return std::nullopt;
  const Affine ax = lire_affine(projection.temps_en_pixel);
  const Affine ay = lire_affine(projection.valeur_en_pixel);
  if (!ax.valide() || !ay.valide()) return std::nullopt;

  double t_bas = ax.valeur(pointeur.x() - rayon), t_haut = ax.valeur(pointeur.x() + rayon);
  if (t_bas > t_haut) std::swap(t_bas, t_haut);
  const double t_pointeur = ax.valeur(pointeur.x());

  Meilleur m{rayon * rayon};
  for (size_t k = 0; k < courbes.size(); ++k) {
    const CourbeSurvol& c = courbes[k];
    if (c.n == 0 || !c.x || !c.y) continue;
    const double* fin_x = c.x + c.n;
    // Samples whose time lies within reach of the pointer along the time axis.
    const size_t i0 = std::lower_bound(c.x, fin_x, t_bas) - c.x;
    const size_t i1 = std::upper_bound(c.x, fin_x, t_haut) - c.x;
    const size_t centre = std::lower_bound(c.x, fin_x, t_pointeur) - c.x;
    Recherche r(c, k, ax, ay, pointeur, m);
    if (c.croix || c.n == 1) {
      r.parcourir(i0, i1, centre);
    } else {
      // Plus the sample just outside each side: a long segment may cross the reach.
      const size_t premier = i0 > 0 ? i0 - 1 : 0;
      const size_t dernier = std::min(i1, c.n - 1);
      r.parcourir(premier, dernier, centre);
    }
  }
  if (!m.trouve) return std::nullopt;
  PointSurvol p;
  p.courbe = m.courbe;
  p.temps = m.temps;
  p.valeur = m.valeur;
  p.pixel = QPointF(m.px, m.py);
  p.distance = std::sqrt(m.d2);
  return p;
}
