#pragma once
// Per pixel column reduction of one curve's samples, kept between redraws: a new sample
// only touches the last column, and a new range or width folds the columns from the
// series' block summaries, not from every sample. No drawing here: the chart maps the
// kept samples to pixels and strokes them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/cle_colonnes.h"
#include "chart/pyramide_serie.h"

struct ReductionColonnes {
  // Indices of the column's first, lowest, highest and last samples (the first and the
  // last to reach the lowest and the highest value), and of the samples ending its
  // largest jumps, largest first (0 where there is none); `vide` while no sample fell in
  // it.
  static constexpr int nombre_sauts = PyramideSerie::nombre_sauts;
  struct Colonne {
    size_t premier = 0, mini = 0, maxi = 0, dernier = 0;
    size_t dernier_mini = 0, dernier_maxi = 0;
    size_t sauts[nombre_sauts] = {};
    bool vide = true;
  };
  using Cle = CleColonnes;
  Cle cle;
  size_t traites = 0;             // samples already folded into the columns
  std::vector<Colonne> colonnes;  // from `cle.marge` columns left of the range on
  bool a_avant = false, a_apres = false;
  size_t avant = 0;  // last sample left of the columns
  size_t apres = 0;  // first sample right of them
  PyramideSerie pyramide;

  // Folds the first `n` samples (times never decrease) into the columns of `c`: only the
  // new ones when the key is the same and no sample was taken away; otherwise each
  // column from the summaries, in time proportional to the columns.
  void mettre_a_jour(const Cle& c, const double* xs, const double* ys, size_t n);

  // The indices of the kept samples in time order, each once: the path the chart
  // strokes. `ys` are the values folded.
  void indices_gardes(const double* ys, std::vector<size_t>& indices) const;
  // The same list, kept between calls: only the columns touched since the last call are
  // listed again, so a new sample costs its own column.
  const std::vector<size_t>& gardes(const double* ys);

 private:
  // Appends the kept samples of one column to `indices`.
  void lister(const Colonne& col, const double* ys, std::vector<size_t>& indices) const;
  std::vector<size_t> gardes_;
  std::vector<size_t> debuts_gardes_;  // where each column's samples start in `gardes_`
  size_t changee_ = 0;                 // first column touched since `gardes_` was listed
  bool gardes_a_refaire_ = true;

  void plier_colonnes(const double* xs, const double* ys, size_t n, double echelle, double marge);
};
