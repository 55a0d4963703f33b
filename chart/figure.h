#pragma once
// The chart's figure: its size in inches (logical pixels / 100) and saving it as an image.
#include <QSizeF>
#include <QString>

class QCustomPlot;

class Figure {
 public:
  explicit Figure(QCustomPlot* plot) : plot_(plot) {}

  QSizeF get_size_inches() const { return taille_; }
  void set_size_inches(double largeur, double hauteur) { taille_ = QSizeF(largeur, hauteur); }
  QCustomPlot* canvas() const { return plot_; }

 private:
  QCustomPlot* plot_;
  QSizeF taille_{6.4, 4.8};
};
