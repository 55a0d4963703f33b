#include "chart/croix_courbe.h"

#include <algorithm>
#include <cmath>

#include "chart/geometrie_courbe.h"

void ReductionCroix::mettre_a_jour(const QCPAxis* axe_x, const QCPAxis* axe_y, const QRect& zone, double portee,
                                   uint64_t version, const double* xs, const double* ys, size_t n) {
  const Cle c{
      axe_x->range().lower, axe_x->range().upper, axe_y->range().lower, axe_y->range().upper, zone, portee, version};
  const int m = static_cast<int>(std::ceil(portee)) + 1;
  if (!(c == cle) || n < traites) {
    cle = c;
    traites = 0;
    marge = m;
    colonnes.assign(static_cast<size_t>(std::max(zone.width(), 0) + 2 * m), {});
  }
  if (zone.width() <= 0 || c.x_max <= c.x_min) {
    traites = n;
    return;
  }
  const double echelle = zone.width() / (c.x_max - c.x_min);
  const double haut = zone.top() - portee, bas = zone.bottom() + portee;
  const double nombre = static_cast<double>(colonnes.size());
  for (size_t i = traites; i < n; ++i) {
    // Only the crosses that reach into the axes are kept.
    const double decalage = std::floor((xs[i] - c.x_min) * echelle) + marge;
    if (!(decalage >= 0 && decalage < nombre)) continue;
    const double py = axe_y->coordToPixel(ys[i]);
    if (!(py >= haut && py <= bas)) continue;
    const double px = axe_x->coordToPixel(xs[i]);
    const int rangee = static_cast<int>(std::lround(py));
    auto& groupes = colonnes[static_cast<size_t>(decalage)];
    auto g =
        std::lower_bound(groupes.begin(), groupes.end(), rangee, [](const Groupe& a, int v) { return a.rangee < v; });
    if (g == groupes.end() || g->rangee != rangee) {
      groupes.insert(g, {rangee, px, px, py, py});
    } else {
      g->gauche = std::min(g->gauche, px);
      g->droite = std::max(g->droite, px);
      g->haut = std::min(g->haut, py);
      g->bas = std::max(g->bas, py);
    }
  }
  traites = n;
}

std::vector<QLineF> ReductionCroix::traits(double demi, const QRectF& cadre, size_t& croix) const {
  std::vector<QLineF> t;
  croix = 0;
  auto ajouter = [&](double x1, double y1, double x2, double y2) {
    QPointF a(x1, y1), b(x2, y2);
    bool debut_coupe, fin_coupe;
    if (couper(a, b, cadre, debut_coupe, fin_coupe)) t.emplace_back(a, b);
  };
  for (const auto& groupes : colonnes)
    for (const Groupe& g : groupes) {
      ajouter(g.gauche - demi, g.haut, g.droite + demi, g.haut);
      if (g.bas != g.haut) ajouter(g.gauche - demi, g.bas, g.droite + demi, g.bas);
      ajouter(g.gauche, g.haut - demi, g.gauche, g.bas + demi);
      if (g.droite != g.gauche) ajouter(g.droite, g.haut - demi, g.droite, g.bas + demi);
      ++croix;
    }
  return t;
}
