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

// For bars listed column by column, as `ReductionCroix` lists them, of crosses of half
// size `demi`: the rightmost x they reach, and the first bar from which on every bar that
// reaches `x` or beyond lies; both found from the list's end.
double droite_traits(const std::vector<QLineF>& traits, double demi);
size_t premier_trait(const std::vector<QLineF>& traits, double demi, double x);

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

  // The same bars, kept between calls: only the columns touched since the last call are
  // made again. `depuis` tells the first bar that may differ from the list the last call
  // gave, and `appel` numbers the lists given (never 0).
  struct Liste {
    const std::vector<QLineF>* traits;
    size_t croix, depuis;
    uint64_t appel;
  };
  Liste traits_gardes(double demi, const QRectF& cadre);

 private:
  // Appends the bars of one column's crosses; returns how many crosses reach `cadre`.
  static size_t traits_colonne(const std::vector<Groupe>& groupes, double demi, const QRectF& cadre,
                               std::vector<QLineF>& t);
  std::vector<QLineF> traits_;
  std::vector<size_t> debuts_traits_, croix_avant_;  // per column, and where the columns end
  double demi_traits_ = 0;
  QRectF cadre_traits_;
  size_t changee_ = 0;  // first column touched since `traits_` was made
  bool traits_a_refaire_ = true;
  uint64_t appels_ = 0;

  // A column's groups while it is folded: by row, with the first and last sample.
  struct Brouillon {
    int rangee;
    size_t premier, dernier;
    double haut, bas;
  };
  std::vector<int> place_;  // by row from the top of the reach: the row's group, or -1
  std::vector<Brouillon> brouillons_;
};
