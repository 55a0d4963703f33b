#include "chart/reduction_colonnes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

void ReductionColonnes::mettre_a_jour(const Cle& c, const double* xs, const double* ys, size_t n) {
  const int nombre = std::max(c.largeur, 0) + 2 * std::max(c.marge, 0);
  if (!(c == cle) || n < traites) {
    cle = c;
    traites = 0;
    colonnes.assign(static_cast<size_t>(nombre), Colonne{});
    a_avant = a_apres = false;
  }
  if (c.largeur <= 0 || c.x_max <= c.x_min) {
    traites = n;
    return;
  }
  const double echelle = c.largeur / (c.x_max - c.x_min);
  const double marge = std::max(c.marge, 0);
  for (size_t i = traites; i < n; ++i) {
    const double decalage = std::floor((xs[i] - c.x_min) * echelle) + marge;
    if (decalage < 0) {
      a_avant = true;
      avant = i;
      continue;
    }
    if (!(decalage < nombre)) {
      // Times never decrease: the first sample past the last column is the only one
      // whose stroke can reach back into it.
      if (!a_apres) {
        a_apres = true;
        apres = i;
      }
      continue;
    }
    Colonne& col = colonnes[static_cast<size_t>(decalage)];
    if (col.vide) {
      col = {i, i, i, i, i, i, {}, false};
    } else {
      if (ys[i] < ys[col.mini])
        col.mini = col.dernier_mini = i;
      else if (ys[i] == ys[col.mini])
        col.dernier_mini = i;
      if (ys[i] > ys[col.maxi])
        col.maxi = col.dernier_maxi = i;
      else if (ys[i] == ys[col.maxi])
        col.dernier_maxi = i;
      // Keep the largest jumps: a step must stay upright even beside spikes.
      size_t saut = i;
      for (size_t& s : col.sauts) {
        if (s == 0 || std::abs(ys[saut] - ys[saut - 1]) > std::abs(ys[s] - ys[s - 1])) std::swap(s, saut);
        if (saut == 0) break;
      }
      col.dernier = i;
    }
  }
  traites = n;
}

void ReductionColonnes::indices_gardes(const double* ys, std::vector<size_t>& indices) const {
  // Each column keeps its first and last samples, its lowest and highest with the
  // samples on either side, and its largest jumps, in time order: the path into and out
  // of a peak and across a step is the real one, so they keep their shape and place at
  // any pen width, and what the shortcuts between them leave out lies inside the band
  // the kept samples span.
  indices.clear();
  auto ajouter = [&](size_t i) {
    if (indices.empty() || indices.back() != i) indices.push_back(i);
  };
  if (a_avant) ajouter(avant);
  std::array<size_t, 14 + 2 * nombre_sauts> choisis;
  for (const Colonne& col : colonnes) {
    if (col.vide) continue;
    size_t k = 0;
    auto garder = [&](size_t i) {
      if (i >= col.premier && i <= col.dernier) choisis[k++] = i;
    };
    garder(col.premier);
    // A value reached again later in the column (a second spike, a loose probe's -127
    // every few samples) is drawn at both places: the strokes between lie in the band
    // they span.
    for (size_t extreme : {col.mini, col.maxi, col.dernier_mini, col.dernier_maxi}) {
      garder(extreme - 1);
      garder(extreme);
      garder(extreme + 1);
    }
    for (size_t saut : col.sauts) {
      if (saut == 0) break;
      // A jump to or from the column's lowest or highest value repeats, within the
      // column, the stroke the extreme already draws (a loose probe's -127 every few
      // samples): one is enough.
      const double avant_saut = ys[saut - 1], apres_saut = ys[saut], bas = ys[col.mini], haut = ys[col.maxi];
      if (apres_saut == bas || apres_saut == haut || avant_saut == bas || avant_saut == haut) continue;
      garder(saut - 1);
      garder(saut);
    }
    garder(col.dernier);
    std::sort(choisis.begin(), choisis.begin() + static_cast<std::ptrdiff_t>(k));
    for (size_t j = 0; j < k; ++j) ajouter(choisis[j]);
  }
  if (a_apres) ajouter(apres);
}
