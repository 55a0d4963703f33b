#pragma once
// The chart's own full-resolution copy of the drawn series: the times converted to the
// unit of the time axis and the three temperature series. It is appended to at each
// redraw (only the new samples are copied) and rebuilt when the series were emptied or
// the unit changed. Only the GUI thread touches it.
#include <cstdint>
#include <vector>

// Per pixel column reduction of one curve, kept between redraws: a new sample only
// touches the last column.
struct ReductionCourbe {
  struct Colonne {
    double premier, mini, maxi, dernier;
    double x_premier, x_dernier;
    uint32_t nombre;
  };
  struct Cle {
    double x_min = 0, x_max = 0;
    int px_gauche = 0, largeur = -1;
    uint64_t version = 0;
    bool operator==(const Cle&) const = default;
  } cle;
  size_t traites = 0;  // samples already folded into the columns
  std::vector<Colonne> colonnes;
  bool a_avant = false, a_apres = false;
  double x_avant = 0, y_avant = 0;  // last sample left of the visible range
  double x_apres = 0, y_apres = 0;  // first sample right of it
};

struct DonneesGraphique {
  std::vector<double> liste_temps;
  std::vector<double> temperatures[3];
  uint64_t generation = 0;
  int facteur = 0;
  // Bumped at every rebuild, so the reductions know they are stale.
  uint64_t version = 0;
  mutable ReductionCourbe reductions[3];
};
