#pragma once
// The chart's own full-resolution copy of the drawn series: the times converted to the
// unit of the time axis and the three temperature series. It is appended to at each
// redraw (only the new samples are copied) and rebuilt when the series were emptied or
// the unit changed. Only the GUI thread touches it.
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <vector>

// Per pixel column reduction of one curve, kept between redraws: a new sample only
// touches the last column.
struct ReductionCourbe {
  // Indices of the column's first, lowest, highest and last samples, and of the samples
  // ending its largest jumps, largest first (0 where there is none); `vide` while no
  // sample fell in it.
  static constexpr int nombre_sauts = 5;
  struct Colonne {
    size_t premier = 0, mini = 0, maxi = 0, dernier = 0;
    size_t sauts[nombre_sauts] = {};
    bool vide = true;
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
  size_t avant = 0;  // last sample left of the visible range
  size_t apres = 0;  // first sample right of it

  // Cross mode: per pixel column (with a margin of columns on each side whose crosses
  // reach into the axes), the pixel rows its samples fall in, with the place of the
  // leftmost, rightmost, top and bottom samples of each. Rows kept in order.
  struct GroupeCroix {
    int rangee;
    double gauche, droite, haut, bas;
  };
  struct Croix {
    struct Cle {
      double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
      QRect zone;
      double portee = 0;
      uint64_t version = 0;
      bool operator==(const Cle&) const = default;
    } cle;
    size_t traites = 0;
    int marge = 0;  // columns kept left of the axes
    std::vector<std::vector<GroupeCroix>> colonnes;
  } croix;

  // The on-screen picture of the curve and what it shows: the path cut to the axes
  // (its points and where each of its stretches starts) or the crosses' bars.
  struct Image {
    struct Cle {
      QRect zone;  // device pixels
      QTransform vers_appareil;
      QPen stylo;
      bool lisse = false;
      bool operator==(const Cle&) const = default;
    } cle;
    QImage pixels;
    QImage brouillon;  // where a part is drawn again before it is copied in
    std::vector<QPointF> chemin;
    std::vector<size_t> debuts;
    std::vector<QLineF> traits;
  } image;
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
