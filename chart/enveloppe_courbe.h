#pragma once
// Where a curve is dense (several samples a pixel column, each close to the next), the
// round pen along every sample inks, at each x, one span from the highest sample within
// its reach to the lowest: stroking only the few samples a column keeps leaves that
// band thinner and its sides off by a fraction of a pixel. There the band is filled
// instead: each quarter of a pixel column keeps its first and last samples and its
// extremes, and the band's outline is the pen's disc swept around those slices.
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "chart/cle_colonnes.h"
#include "chart/pyramide_serie.h"

struct ReductionEnveloppe {
  static constexpr int tranches = 4;         // slices of a pixel column
  static constexpr int densite_mini = 4;     // samples a column holds to be filled
  static constexpr double ecart_maxi = 0.5;  // pixels between two filled columns' samples
  struct Tranche {
    size_t premier = 0, dernier = 0, nombre = 0;
    double mini = 0, maxi = 0;
  };
  using Cle = CleColonnes;
  Cle cle;
  size_t traites = 0;
  std::vector<Tranche> colonnes;  // `tranches` a column, from `cle.marge` columns left of the range

  // Folds the first `n` samples (times never decrease): only the new ones when the key
  // is the same and no sample was taken away; otherwise each slice from `pyramide`'s
  // summaries of the same samples, where given, in time proportional to the slices.
  void mettre_a_jour(const Cle& c, const double* xs, const double* ys, size_t n,
                     const PyramideSerie* pyramide = nullptr);

  // The filled stretches: the samples from `premier` to `dernier`, in time order.
  struct Bande {
    size_t premier, dernier;
    size_t debut, fin;  // its slices, `fin` excluded
  };
  std::vector<Bande> bandes(const double* xs) const;
};

// A filled band's outline: its top and bottom at each x, left to right.
struct ProfilBande {
  std::vector<QPointF> haut, bas;
  // Exactly, point for point (QPointF's own comparison is fuzzy, and slow over long outlines).
  bool operator==(const ProfilBande& autre) const;
};

inline bool memes_points(const QPointF& a, const QPointF& b) {
  return a.x() == b.x() && a.y() == b.y();
}

// The outline of `bande` for a pen of half width `h`, cut to `cadre`: `x_pixel` and
// `y_pixel` map a time and a value to pixels. Empty when nothing of it is inside.
ProfilBande profil_bande(const ReductionEnveloppe& r, const ReductionEnveloppe::Bande& bande, const double* xs,
                         const std::function<double(double)>& x_pixel, const std::function<double(double)>& y_pixel,
                         double h, const QRectF& cadre);

// The bands' outlines kept between redraws: a band of the same samples keeps its outline,
// and one that grew at its right end is outlined again from its last column on only.
struct ProfilsBandes {
  struct Cle {
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    QRectF axes, cadre;
    double h = 0;
    uint64_t version = 0;
    bool operator==(const Cle&) const = default;
  } cle;
  std::vector<ReductionEnveloppe::Bande> etendues;
  std::vector<ProfilBande> profils;  // one per stretch, empty where nothing of it shows
  std::vector<double> fins;          // where each outline ends

  void mettre_a_jour(const Cle& c, const ReductionEnveloppe& r, const std::vector<ReductionEnveloppe::Bande>& nouvelles,
                     const double* xs, const std::function<double(double)>& x_pixel,
                     const std::function<double(double)>& y_pixel);
};

// The outline as one polygon, from its first x at or past `depuis` less a pixel on.
QPolygonF polygone(const ProfilBande& profil, double depuis);
// Where that polygon starts in the outline.
size_t premier_point(const ProfilBande& profil, double depuis);
// The outline's points [debut, fin) as one polygon.
QPolygonF polygone(const ProfilBande& profil, size_t debut, size_t fin);
