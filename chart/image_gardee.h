#pragma once
// On screen a curve's drawing is kept as a picture of the axes and only its right end,
// where new samples land, is drawn again: a wide pen along thousands of points is too
// slow to stroke at every redraw.
#include <qcustomplot.h>

#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The picture and what it shows: the path cut to the axes (its points and where each of
// its stretches starts) or the crosses' bars.
struct ImageGardee {
  struct Cle {
    QRect zone;  // device pixels
    QTransform vers_appareil;
    QPen stylo;
    bool lisse = false;
    bool operator==(const Cle&) const = default;
  } cle;
  QImage pixels;
  // Where a part is drawn again before it is copied in: the curves draw one at a time,
  // so their owner gives them one draft to share.
  std::shared_ptr<QImage> brouillon;
  // Times the picture was drawn whole (for tests: once per user action).
  size_t dessins_entiers = 0;
  // What of it was drawn again since its owner last cleared this, in device pixels.
  QRect change;
  // The ranges and the series it was last drawn from: while they stay, new samples only
  // draw its right end.
  struct Vue {
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    uint64_t version = 0;
    size_t n = 0;
  } vue;
  std::vector<QPointF> chemin;
  std::vector<size_t> debuts;
  std::vector<QLineF> traits;
  uint64_t appel_traits = 0;  // the list of bars `traits` was copied from, 0 for none
};

// Whether the painter draws on screen, where the drawing is kept as a picture.
bool image_possible(QCPPainter* painter);

// What of the painter a picture is drawn for: a copy, so that pictures can be brought up
// to date away from the painter (in other threads).
struct EtatPeintre {
  QTransform vers_appareil;
  QRectF clip;  // logical pixels
  QPen stylo;
  bool lisse = false;
};
EtatPeintre etat_peintre(QCPPainter* painter);
// The key of the picture drawn for `etat`: where it lies on the device and how it is drawn.
ImageGardee::Cle cle_image(const EtatPeintre& etat);

// Brings the picture up to date for `etat`, as `peindre_image` does, without showing it.
// With `entiere_seulement` it draws only a picture drawn whole (never through the shared
// draft) and returns false where it would draw a part.
bool mettre_a_jour_image(const EtatPeintre& etat, ImageGardee& image, const std::function<double()>& changement,
                         const std::function<void(QCPPainter*, double)>& dessiner, bool entiere_seulement);

// Draws through the kept picture. `changement()` tells from which x (logical pixels) the
// drawing differs from the picture's, +infinity when it does not, and is not asked for
// a new picture; `dessiner(p, x)` draws what reaches x or beyond. Without `montrer` the
// picture is only brought up to date. Returns whether the picture is the painter's.
bool peindre_image(QCPPainter* painter, ImageGardee& image, const std::function<double()>& changement,
                   const std::function<void(QCPPainter*, double)>& dessiner, bool montrer = true);
// Shows the picture, brought up to date for this painter before.
void montrer_image(QCPPainter* painter, ImageGardee& image);
