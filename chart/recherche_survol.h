#pragma once
// Finding the point of the drawn curves nearest to the pointer, within a radius in
// pixels: on a line the nearest point along its segments (interpolated), in cross
// mode the nearest sample. Works on sorted times without scanning whole curves: a
// binary search finds the samples within reach along the time axis, and per-block
// bounds of the values let far blocks be skipped.
#include <QPointF>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// Lowest and highest value of each block of samples of one curve (block k covers the
// samples k*taille .. (k+1)*taille, the last one shared with the next block, so that
// each segment lies inside the block of its first sample).
struct BlocsValeurs {
  static constexpr size_t taille = 64;
  std::vector<double> mini, maxi;
};

BlocsValeurs construire_blocs(const double* y, size_t n);

struct CourbeSurvol {
  const double* x = nullptr;  // times, ascending
  const double* y = nullptr;
  size_t n = 0;
  bool croix = false;                   // samples only, no line
  const BlocsValeurs* blocs = nullptr;  // optional; without it every sample in reach is looked at
};

// Data-to-pixel mappings of the two axes. The chart's axes are linear, so each
// mapping is read as an affine function.
struct ProjectionPixels {
  std::function<double(double)> temps_en_pixel;
  std::function<double(double)> valeur_en_pixel;
};

struct PointSurvol {
  size_t courbe = 0;  // index in the list given
  double temps = 0;   // in the unit of the time axis
  double valeur = 0;
  QPointF pixel;        // where the point is drawn
  double distance = 0;  // in pixels
};

// The nearest point of all the curves within `rayon` pixels of `pointeur`; on equal
// distances the earlier curve wins.
std::optional<PointSurvol> chercher_point_proche(const std::vector<CourbeSurvol>& courbes,
                                                 const ProjectionPixels& projection, QPointF pointeur,
                                                 double rayon = 5);
