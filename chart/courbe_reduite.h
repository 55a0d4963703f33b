#pragma once
// A curve plottable of QCustomPlot that draws what drawing every sample would draw, at
// a cost bounded by the pixel width. Lines: each pixel column keeps its first and last
// samples, its lowest and highest with their neighbours and its largest jumps, and that
// path, cut to the axes, is stroked with the round pen in short chunks. Crosses: one per
// pixel a sample falls in. Both reductions are cached per column, so appending samples
// only touches the last columns; on screen the drawing is kept as a picture and only its
// right end is drawn again as samples arrive. What lies outside the axes is cut away
// before it is stroked, so it costs nothing.
#include <qcustomplot.h>

#include <cstdint>
#include <vector>

#include "chart/donnees_graphique.h"

class CourbeReduite : public QCPAbstractPlottable {
  Q_OBJECT
 public:
  // Draws y = donnees->temperatures[indice] against donnees->liste_temps, first n samples.
  CourbeReduite(QCPAxis* axe_temps, QCPAxis* axe_valeurs, const DonneesGraphique* donnees, int indice, size_t n);

  void definir_style(const QColor& couleur, double largeur_px, bool croix, double taille_croix_px,
                     double epaisseur_croix_px);

  const DonneesGraphique* donnees() const { return donnees_; }
  int indice() const { return indice_; }
  size_t taille() const { return n_; }
  bool croix() const { return croix_; }
  QColor couleur() const { return couleur_; }
  double largeur_px() const { return largeur_; }
  double taille_croix_px() const { return taille_croix_; }
  double epaisseur_croix_px() const { return epaisseur_croix_; }
  double x(size_t i) const { return donnees_->liste_temps[i]; }
  double y(size_t i) const { return donnees_->temperatures[indice_][i]; }

  // Number of points or crosses painted by the last draw (for tests and benchmarks).
  size_t points_dessines() const { return points_dessines_; }

  double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

 protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

 private:
  struct Chemin {
    std::vector<QPointF> points;
    std::vector<size_t> debuts;  // first point of each stretch
  };

  ReductionCourbe& mettre_a_jour_reduction(int px_gauche, int largeur);
  ReductionCourbe::Croix& mettre_a_jour_croix(const QRect& zone, double portee);
  // The kept samples in time order, as pixels, cut to `cadre`.
  void chemin_reduit(const ReductionCourbe& r, const QRectF& cadre, Chemin& chemin) const;
  // Strokes the path in chunks of `taille_morceau` points, leaving out what cannot reach
  // x = `depuis` (logical pixels; -infinity draws everything).
  void tracer(QCPPainter* painter, const Chemin& chemin, double depuis) const;
  // Draws the crosses' bars from bar `premier` on.
  void tracer_traits(QCPPainter* painter, const std::vector<QLineF>& traits, size_t premier) const;
  void dessiner_lignes(QCPPainter* painter, ReductionCourbe& r);
  void dessiner_croix(QCPPainter* painter, ReductionCourbe& r);
  // Whether the painter draws on screen, where the drawing is kept as a picture.
  bool image_possible(QCPPainter* painter) const;
  // Draws through the kept picture. `changement(nouvelle)` tells from which x (logical
  // pixels) the drawing differs from the picture's, +infinity when it does not, and is
  // not asked for a new picture; `dessiner(p, x)` draws what reaches x or beyond.
  template <class Changement, class Dessin>
  void peindre_image(QCPPainter* painter, ReductionCourbe::Image& image, Changement changement, Dessin dessiner);

  const DonneesGraphique* donnees_;
  int indice_;
  size_t n_;
  QColor couleur_;
  double largeur_ = 1;
  bool croix_ = false;
  double taille_croix_ = 3;
  double epaisseur_croix_ = 1;
  size_t points_dessines_ = 0;
};
