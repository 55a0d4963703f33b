#pragma once
// A curve plottable of QCustomPlot that draws what drawing every sample would draw, at
// a cost bounded by the pixel width. Lines: each pixel column keeps its first and last
// samples, its lowest and highest with their neighbours and its largest jumps, and that
// path, cut to the axes, is stroked with the round pen in short chunks; where the curve
// is dense its band is filled instead. Crosses: one per
// pixel a sample falls in. Both reductions are kept per column in a `CacheCourbe`, so
// appending samples only touches the last columns; on screen the drawing is kept as a
// picture and only its right end is drawn again as samples arrive; when the pictures
// of the chart's curves must be drawn whole, they are drawn side by side in threads.
// What lies outside the axes is cut away before it is stroked, so it costs nothing.
#include <qcustomplot.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chart/cache_courbe.h"
#include "chart/donnees_graphique.h"
#include "chart/geometrie_courbe.h"
#include "chart/image_gardee.h"

class CourbeReduite : public QCPAbstractPlottable {
  Q_OBJECT
 public:
  // Draws y = donnees->temperatures[indice] against donnees->liste_temps, first n samples.
  // `cache` is what is kept of the curve between plottables (the chart builds a new one
  // at each redraw); without one the curve keeps its own.
  CourbeReduite(QCPAxis* axe_temps, QCPAxis* axe_valeurs, const DonneesGraphique* donnees, int indice, size_t n,
                CacheCourbe* cache = nullptr);

  // The same curve, now of the first n samples of `donnees`: a redraw of the chart.
  void reprendre(const DonneesGraphique* donnees, size_t n) {
    donnees_ = donnees;
    n_ = n;
    ++reprises_;
    emit reprise();
  }
  // How many times the curve was taken up again.
  uint64_t reprises() const { return reprises_; }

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

  // Brings the picture up to date as the layer's draw on `painter` would, without showing
  // it: the next draw only shows it, so that the layer can be drawn again in part.
  void actualiser_image(QCPPainter* painter);
  // Forgets that: the next draw draws as usual.
  void fin_actualisation() { image_a_jour_ = false; }

  // Number of points or crosses painted by the last draw (for tests and benchmarks).
  size_t points_dessines() const { return points_dessines_; }

  double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

 signals:
  void reprise();

 protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

 private:
  // The kept samples in time order, as pixels, cut to `cadre`, and the dense stretches'
  // bands cut to `axes`: the path breaks where a band takes over.
  void chemin_reduit(const QRectF& cadre, const QRectF& axes, Chemin& chemin, std::vector<ProfilBande>& bandes) const;
  // The bars of the kept crosses that reach the axes `axes`, and how many crosses.
  ReductionCroix::Liste traits_croix(const QRectF& axes) const;
  void dessiner_lignes(QCPPainter* painter);
  void dessiner_croix(QCPPainter* painter);
  // Through the kept picture (shown unless only brought up to date); what it drew again
  // is recorded, cut at `droite`, where the ink before and after it ends.
  void peindre(QCPPainter* painter, const std::function<double()>& changement,
               const std::function<void(QCPPainter*, double)>& dessin, double droite);
  // From where the drawing differs from the kept picture's, and what draws it.
  std::function<double()> changement_chemin(const Chemin& chemin, const std::vector<ProfilBande>& bandes) const;
  std::function<void(QCPPainter*, double)> dessin_chemin(const Chemin& chemin, const std::vector<ProfilBande>& bandes,
                                                         const QRectF& axes) const;
  std::function<double()> changement_traits(const ReductionCroix::Liste& liste) const;
  std::function<void(QCPPainter*, double)> dessin_traits(const std::vector<QLineF>& traits) const;
  // Whether the picture's bars are a copy of the list given before `liste`.
  bool image_suit(const ReductionCroix::Liste& liste) const;
  // `changement` that keeps its answer for the draw after the preparation; and the
  // answer kept, where there is one.
  std::function<double()> retenir(std::function<double()> changement);
  std::function<double()> changement_connu(const std::function<double()>& changement) const;
  void preparer_voisines(QCPPainter* painter);
  // What the picture is drawn from, and whether it will surely be drawn whole.
  ImageGardee::Vue vue() const;
  bool redessin_entier(const EtatPeintre& etat) const;
  // The geometry, and the picture where it is drawn whole; touches nothing shared.
  void preparer(const EtatPeintre& etat);

  // What a preparation made, used by the draw that follows it.
  struct Preparation {
    bool faite = false;
    Chemin chemin;
    std::vector<ProfilBande> bandes;
    std::optional<ReductionCroix::Liste> liste;
    std::optional<double> depuis;  // from where the picture is to be drawn again
  } preparation_;

  const DonneesGraphique* donnees_;
  int indice_;
  size_t n_;
  uint64_t reprises_ = 0;
  bool montrer_ = true;        // false while only the picture is brought up to date
  bool image_a_jour_ = false;  // the next draw only shows the picture
  std::unique_ptr<CacheCourbe> cache_propre_;
  CacheCourbe* cache_;
  QColor couleur_;
  double largeur_ = 1;
  bool croix_ = false;
  double taille_croix_ = 3;
  double epaisseur_croix_ = 1;
  size_t points_dessines_ = 0;
};
