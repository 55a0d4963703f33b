#pragma once
// Summaries of one curve's samples by aligned blocks of 64, 128, 256... samples: the
// lowest and highest values with where they are first and last reached, and the largest
// jumps. Any run of samples is folded from the few blocks that tile it, reading samples
// only at its two ends, so a new time range or width costs the pixel width, not the
// sample count. Samples already summarized never change (a rebuilt series has a new
// version).
#include <cstddef>
#include <cstdint>
#include <vector>

struct PyramideSerie {
  static constexpr int nombre_sauts = 5;
  static constexpr int bits_base = 6;  // the smallest blocks hold 2^6 samples

  struct Extremes {
    double mini = 0, maxi = 0;
    size_t premier_mini = 0, dernier_mini = 0, premier_maxi = 0, dernier_maxi = 0;
    bool vide = true;
    // Adds the samples of `suite`, which all come after these.
    void ajouter(const Extremes& suite);
    void ajouter(const double* ys, size_t i);
  };
  // The largest jumps |y[s] - y[s - 1]| by the index s they end at, largest first and
  // earlier first among equal ones; index 0 where there is none.
  struct Sauts {
    double ecart[nombre_sauts] = {};
    size_t indice[nombre_sauts] = {};
    void ajouter(double e, size_t s);
    // Adds the jumps of `suite`, which all end after these.
    void ajouter(const Sauts& suite);
  };

  // Summarizes the blocks the first `n` samples fill, from where it stopped; a new
  // version, or fewer samples than summarized, starts again.
  void mettre_a_jour(uint64_t version, const double* ys, size_t n);

  // Of the samples [debut, fin), all of them read or summarized.
  Extremes extremes(const double* ys, size_t debut, size_t fin) const;
  // Of the jumps ending at s in [debut, fin), debut >= 1.
  Sauts sauts(const double* ys, size_t debut, size_t fin) const;

  size_t resumes() const { return couverts_; }

 private:
  template <typename Resume, typename Brut>
  Resume plier(const std::vector<std::vector<Resume>>& niveaux, size_t debut, size_t fin, Brut brut) const;

  uint64_t version_ = 0;
  size_t couverts_ = 0;  // samples in complete blocks of the first level
  std::vector<std::vector<Extremes>> extremes_;
  std::vector<std::vector<Sauts>> sauts_;
};
