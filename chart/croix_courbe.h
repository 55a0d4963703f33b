#pragma once
// Cross mode: one cross per pixel a sample falls in. Per pixel column (with a margin of
// columns on each side whose crosses reach into the axes), the pixel rows its samples
// fall in, with the place of the leftmost, rightmost, top and bottom samples of each;
// rows kept in order. Kept between redraws: a new sample only touches its column.
#include <qcustomplot.h>

#include <QRect>
#include <cstddef>
#include <cstdint>
#include <vector>

// Draws the bars from bar `premier` on as the flat-capped pen of width `epaisseur` draws
// them, each on its own: a bar along an axis is a rectangle, far quicker filled than
// stroked.
void remplir_traits(QCPPainter* painter, const std::vector<QLineF>& traits, size_t premier, const QColor& couleur,
                    double epaisseur);

struct ReductionCroix {
  struct Groupe {
    int rangee;
    double gauche, droite, haut, bas;
  };
  struct Cle {
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    QRect zone;
    double portee = 0;
    uint64_t version = 0;
    bool operator==(const Cle&) const = default;
  } cle;
  size_t traites = 0;
  int marge = 0;  // columns kept left of the axes
  std::vector<std::vector<Groupe>> colonnes;

  // Folds the first `n` samples into the groups of the axes' rectangle `zone`, keeping the
  // crosses that reach `portee` pixels or less into it, for a series of `version`.
  void mettre_a_jour(const QCPAxis* axe_x, const QCPAxis* axe_y, const QRect& zone, double portee, uint64_t version,
                     const double* xs, const double* ys, size_t n);

  // The bars of the kept crosses of half size `demi`, cut to `cadre`; `croix` counts the
  // crosses that reach it. Each group is drawn as the crosses at its corners, its bars reaching as far
  // as its samples' bars would.
  std::vector<QLineF> traits(double demi, const QRectF& cadre, size_t& croix) const;

 private:
  // A column's groups while it is folded: by row, with the first and last sample.
  struct Brouillon {
    int rangee;
    size_t premier, dernier;
    double haut, bas;
  };
  std::vector<int> place_;  // by row from the top of the reach: the row's group, or -1
  std::vector<Brouillon> brouillons_;
};
