/*
 * Builds and queries the block summaries of one curve. `mettre_a_jour` summarizes each new
 * complete block of 64 samples and carries pairs up the levels like a binary counter. `extremes`
 * and `sauts` go through `plier`, which reads raw samples at the ragged ends and uses the largest
 * aligned summaries between them. Both kinds of summary merge through `ajouter`, which needs the
 * added part to come later, so first and last positions and tie order match a fold sample by
 * sample.
 */
#include "chart/pyramide_serie.h"

#include <algorithm>
#include <cmath>
#include <utility>

void PyramideSerie::Extremes::ajouter(const Extremes& suite) {
  // An empty suite changes nothing; an empty summary takes the suite whole.
  if (suite.vide) return;
  if (vide) {
    *this = suite;
    return;
  }
  // The same comparisons as folding the samples one by one.
  if (suite.mini < mini) {
    mini = suite.mini;
    premier_mini = suite.premier_mini;
    dernier_mini = suite.dernier_mini;
  } else if (suite.mini == mini) {
    // Equal minima: the first stays ours and the last becomes the suite's, which comes later.
    dernier_mini = suite.dernier_mini;
  }
  if (suite.maxi > maxi) {
    maxi = suite.maxi;
    premier_maxi = suite.premier_maxi;
    dernier_maxi = suite.dernier_maxi;
  } else if (suite.maxi == maxi) {
    dernier_maxi = suite.dernier_maxi;
  }
}

void PyramideSerie::Extremes::ajouter(const double* ys, size_t i) {
  const double y = ys[i];
  if (vide) {
    *this = {y, y, i, i, i, i, false};
    return;
  }
  if (y < mini) {
    mini = y;
    premier_mini = dernier_mini = i;
  } else if (y == mini) {
    dernier_mini = i;
  }
  if (y > maxi) {
    maxi = y;
    premier_maxi = dernier_maxi = i;
  } else if (y == maxi) {
    dernier_maxi = i;
  }
}

void PyramideSerie::Sauts::ajouter(double e, size_t s) {
  int k = 0;
  while (k < nombre_sauts && indice[k] != 0 && !(e > ecart[k])) ++k;
  // Not larger than any of the five kept jumps: dropped.
  if (k == nombre_sauts) return;
  // Shifts the slots from `k` one place right, losing the last one.
  std::copy_backward(ecart + k, ecart + nombre_sauts - 1, ecart + nombre_sauts);
  std::copy_backward(indice + k, indice + nombre_sauts - 1, indice + nombre_sauts);
  ecart[k] = e;
  indice[k] = s;
}

void PyramideSerie::Sauts::ajouter(const Sauts& suite) {
  // The later jumps lose ties, as they would coming one by one; past the suite's fifth
  // none of its jumps can enter.
  for (int k = 0; k < nombre_sauts && suite.indice[k] != 0; ++k) ajouter(suite.ecart[k], suite.indice[k]);
}

void PyramideSerie::mettre_a_jour(uint64_t version, const double* ys, size_t n) {
  // Starts again for a new series version, or when the series holds fewer samples than are
  // summarized.
  if (version != version_ || n < couverts_) {
    version_ = version;
    couverts_ = 0;
    extremes_.clear();
    sauts_.clear();
  }
  constexpr size_t base = size_t{1} << bits_base;
  // Only complete blocks are summarized; a trailing partial block is left for `plier` to read raw.
  for (; couverts_ + base <= n; couverts_ += base) {
    Extremes e;
    Sauts s;
    for (size_t i = couverts_; i < couverts_ + base; ++i) {
      e.ajouter(ys, i);
      // Sample 0 has no sample before it, so no jump ends there.
      if (i > 0) s.ajouter(std::abs(ys[i] - ys[i - 1]), i);
    }
    // Each pair of blocks completed makes a block of the level above.
    for (size_t niveau = 0;; ++niveau) {
      if (extremes_.size() == niveau) {
        extremes_.emplace_back();
        sauts_.emplace_back();
      }
      extremes_[niveau].push_back(e);
      sauts_[niveau].push_back(s);
      const size_t nombre = extremes_[niveau].size();
      // Example: with a fourth block, level 0 holds 4 entries, so blocks 2 and 3 merge into level
      // 1's second entry, which again makes an even count and merges into level 2's first.
      if (nombre % 2 != 0) break;
      Extremes paire_e = extremes_[niveau][nombre - 2];
      paire_e.ajouter(e);
      Sauts paire_s = sauts_[niveau][nombre - 2];
      paire_s.ajouter(s);
      e = paire_e;
      s = paire_s;
    }
  }
}

template <typename Resume, typename Brut>
Resume PyramideSerie::plier(const std::vector<std::vector<Resume>>& niveaux, size_t debut, size_t fin,
                            Brut brut) const {
  Resume r;
  size_t i = debut;
  constexpr size_t base = size_t{1} << bits_base;
  // Samples up to the first block boundary, then the largest blocks that fit, then the
  // samples after the last.
  const size_t bord = std::min(fin, (i + base - 1) / base * base);
  for (; i < bord; ++i) brut(r, i);
  const size_t limite = std::min(fin, couverts_);
  while (i + base <= limite) {
    size_t niveau = 0;
    while (niveau + 1 < niveaux.size()) {
      const size_t taille = base << (niveau + 1);
      // Climbs while the next level's block starts at `i` and ends within `limite`.
      if (i % taille != 0 || i + taille > limite) break;
      ++niveau;
    }
    // A level-L block starting at `i` is entry i / 2^(6+L).
    r.ajouter(niveaux[niveau][i >> (bits_base + niveau)]);
    i += base << niveau;
  }
  for (; i < fin; ++i) brut(r, i);
  return r;
}

PyramideSerie::Extremes PyramideSerie::extremes(const double* ys, size_t debut, size_t fin) const {
  return plier(extremes_, debut, fin, [ys](Extremes& e, size_t i) { e.ajouter(ys, i); });
}

PyramideSerie::Sauts PyramideSerie::sauts(const double* ys, size_t debut, size_t fin) const {
  // The jump ending at `i` reads ys[i - 1], so `debut` must be at least 1.
  return plier(sauts_, debut, fin, [ys](Sauts& s, size_t i) { s.ajouter(std::abs(ys[i] - ys[i - 1]), i); });
}
