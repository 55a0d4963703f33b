#pragma once
// Qt's SVG writer drops the painter's clip, so a curve reaching past the axes would run
// over them. There the clip is applied to the shapes themselves: what lies inside is
// stroked as usual, a segment or bar crossing the edge becomes its outline cut to the
// clip. Every other device clips on its own.
#include <qcustomplot.h>

#include <cstddef>

class DecoupeSvg {
 public:
  explicit DecoupeSvg(QCPPainter* painter);

  // The polyline through `n` points with the painter's round pen.
  void polyligne(QCPPainter* painter, const QPointF* points, int n) const;
  // `n` flat-capped bars along the axes with the painter's pen.
  void traits(QCPPainter* painter, const QLineF* traits, size_t n) const;

 private:
  // Whether the shape, with `portee` the reach of the pen around its points (a pixel
  // more for the anti-aliasing), lies inside the clip.
  bool dedans(const QPointF* points, int n, double portee) const;
  void remplir(QCPPainter* painter, const QPolygonF& forme) const;
  void remplir(QCPPainter* painter, const QPointF& centre, double h) const;
  // Whether the segment a-b, cut to the clip as a2-b2, can be drawn cut with flat ends:
  // each cut end meets the clip's edge nearly square, overhanging it by at most a
  // quarter of a pixel, and the rest of its band lies inside.
  bool coupe_nette(const QPointF& a, const QPointF& b, const QPointF& a2, const QPointF& b2, bool debut_coupe,
                   bool fin_coupe, double h) const;

  bool active_ = false;
  QRectF zone_;
};
