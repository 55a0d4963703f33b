#pragma once
// The chart's hover cursor: over the curves drawn when it was made, it shows one
// annotation for the point nearest to the pointer (within 5 pixels) and removes it when
// no curve is within reach. It reads the chart's own copy of the drawn data, so it
// takes no lock; once its curves have been redrawn away it shows nothing.
#include <qcustomplot.h>

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "chart/recherche_survol.h"

class CourbeReduite;

// The hovered point handed to the text callback, which sets `texte`.
struct SelectionSurvol {
  double temps = 0;  // in the unit of the time axis
  double temperature = 0;
  QString texte;
};

class Curseur : public QCPLayerable {
  Q_OBJECT
 public:
  // The annotations get a buffered layer of their own above everything else, so that
  // showing or moving one repaints only that layer. Made with the chart, before its first
  // draw: a layer added later leaves QCustomPlot's buffers empty until the next full draw,
  // and a plain repaint would then show a blank chart.
  static QString preparer_couche(QCustomPlot* plot);

  static constexpr double rayon_px = 5;

  Curseur(QCustomPlot* plot, const std::vector<CourbeReduite*>& courbes, std::function<void(SelectionSurvol&)> rappel);
  ~Curseur() override;

  // Covers these curves as they are drawn now, instead of the earlier ones, and takes
  // the annotation away. The same layerable stays on its layer: a new one would make the
  // next redraw draw every layer again.
  void suivre(const std::vector<CourbeReduite*>& courbes);

  // Handles the pointer at `position` (pixels of the chart widget).
  void survoler(QPointF position);
  // Removes the annotation, if one is shown.
  void cacher();

  bool annotation_visible() const;
  // True while an annotation is painted on the chart, even one whose curve has just gone.
  bool annotation_dessinee() const { return visible_; }
  QString texte() const { return texte_; }
  // Hovered point in data units (time-axis unit, °C), while an annotation is shown.
  std::optional<SelectionSurvol> selection() const;
  // Where the annotation's box and the arrow's tip are drawn, in widget pixels.
  QRectF boite() const;
  QPointF pointe() const;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;

 private:
  struct Courbe {
    QPointer<CourbeReduite> plottable;
    uint64_t version = 0;
    uint64_t reprises = 0;
    BlocsValeurs blocs;
    bool blocs_prets = false;
  };
  bool courbes_presentes() const;
  void rafraichir();
  QFont police() const;

  std::vector<Courbe> courbes_;
  std::function<void(SelectionSurvol&)> rappel_;
  bool visible_ = false;
  double temps_ = 0, valeur_ = 0;
  QString texte_;
};
