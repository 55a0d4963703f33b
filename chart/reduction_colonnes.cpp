#include "chart/reduction_colonnes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

// The column a time falls in, as an offset from the first; the same arithmetic whether
// the columns are folded sample by sample or from the summaries.
double decalage(double x, double x_min, double echelle, double marge) {
  return std::floor((x - x_min) * echelle) + marge;
}

}  // namespace

void ReductionColonnes::plier_colonnes(const double* xs, const double* ys, size_t n, double echelle, double marge) {
  pyramide.mettre_a_jour(cle.version, ys, n);
  // Times never decrease: the samples of column k start at the first whose offset
  // reaches k.
  auto debut_de = [&](size_t depuis, double k) {
    return static_cast<size_t>(
        std::partition_point(xs + depuis, xs + n,
                             [&](double x) { return decalage(x, cle.x_min, echelle, marge) < k; }) -
        xs);
  };
  size_t debut = debut_de(0, 0);
  if (debut > 0) {
    a_avant = true;
    avant = debut - 1;
  }
  const size_t nombre = colonnes.size();
  for (size_t k = 0; k < nombre && debut < n; ++k) {
    const size_t fin = debut_de(debut, static_cast<double>(k + 1));
    if (fin > debut) {
      Colonne& col = colonnes[k];
      const PyramideSerie::Extremes e = pyramide.extremes(ys, debut, fin);
      col.premier = debut;
      col.dernier = fin - 1;
      col.mini = e.premier_mini;
      col.dernier_mini = e.dernier_mini;
      col.maxi = e.premier_maxi;
      col.dernier_maxi = e.dernier_maxi;
      const PyramideSerie::Sauts sauts = pyramide.sauts(ys, debut + 1, fin);
      std::copy(std::begin(sauts.indice), std::end(sauts.indice), col.sauts);
      col.vide = false;
    }
    debut = fin;
  }
  if (debut < n) {
    a_apres = true;
    apres = debut;
  }
}

void ReductionColonnes::mettre_a_jour(const Cle& c, const double* xs, const double* ys, size_t n) {
  const int nombre = std::max(c.largeur, 0) + 2 * std::max(c.marge, 0);
  const bool a_neuf = !(c == cle) || n < traites;
  if (a_neuf) {
    cle = c;
    traites = 0;
    colonnes.assign(static_cast<size_t>(nombre), Colonne{});
    a_avant = a_apres = false;
    gardes_a_refaire_ = true;
  }
  if (c.largeur <= 0 || c.x_max <= c.x_min) {
    traites = n;
    return;
  }
  const double echelle = c.largeur / (c.x_max - c.x_min);
  const double marge = std::max(c.marge, 0);
  auto decalage_de = [&](double x) { return decalage(x, c.x_min, echelle, marge); };
  if (a_neuf) {
    plier_colonnes(xs, ys, n, echelle, marge);
    traites = n;
    return;
  }
  for (size_t i = traites; i < n; ++i) {
    const double decalage = decalage_de(xs[i]);
    if (decalage < 0) {
      a_avant = true;
      avant = i;
      gardes_a_refaire_ = true;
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
    changee_ = std::min(changee_, static_cast<size_t>(decalage));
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
      // Keep the largest jumps: a step must stay upright even beside spikes. Among equal
      // ones the earlier stay, as when the columns are folded from the summaries.
      const double ecart = std::abs(ys[i] - ys[i - 1]);
      size_t* sauts = col.sauts;
      int k = 0;
      while (k < nombre_sauts && sauts[k] != 0 && !(ecart > std::abs(ys[sauts[k]] - ys[sauts[k] - 1]))) ++k;
      if (k < nombre_sauts) {
        std::copy_backward(sauts + k, sauts + nombre_sauts - 1, sauts + nombre_sauts);
        sauts[k] = i;
      }
      col.dernier = i;
    }
  }
  traites = n;
}

void ReductionColonnes::lister(const Colonne& col, const double* ys, std::vector<size_t>& indices) const {
  // Each column keeps its first and last samples, its lowest and highest with the
  // samples on either side, and its largest jumps, in time order: the path into and out
  // of a peak and across a step is the real one, so they keep their shape and place at
  // any pen width, and what the shortcuts between them leave out lies inside the band
  // the kept samples span.
  if (col.vide) return;
  std::array<size_t, 14 + 2 * nombre_sauts> choisis;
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
  // Columns hold disjoint runs of samples: only a column's own repeats are dropped.
  for (size_t j = 0; j < k; ++j)
    if (j == 0 || choisis[j] != choisis[j - 1]) indices.push_back(choisis[j]);
}

void ReductionColonnes::indices_gardes(const double* ys, std::vector<size_t>& indices) const {
  indices.clear();
  if (a_avant) indices.push_back(avant);
  for (const Colonne& col : colonnes) lister(col, ys, indices);
  if (a_apres) indices.push_back(apres);
}

const std::vector<size_t>& ReductionColonnes::gardes(const double* ys) {
  // `debuts_gardes_` ends with where the columns' samples end, before the one past them.
  const size_t nombre = colonnes.size();
  size_t k = gardes_a_refaire_ ? 0 : std::min(changee_, nombre);
  debuts_gardes_.resize(nombre + 1);
  if (k == 0) {
    gardes_.clear();
    if (a_avant) gardes_.push_back(avant);
  } else {
    gardes_.resize(debuts_gardes_[k]);
  }
  for (; k < nombre; ++k) {
    debuts_gardes_[k] = gardes_.size();
    lister(colonnes[k], ys, gardes_);
  }
  debuts_gardes_[nombre] = gardes_.size();
  if (a_apres) gardes_.push_back(apres);
  gardes_a_refaire_ = false;
  changee_ = nombre;
  return gardes_;
}
