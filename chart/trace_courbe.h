#pragma once
// Stroking a curve's reduced path and its crosses' bars with Qt's painter, fast on the
// raster engine and cut to the clip on SVG.
#include <qcustomplot.h>

#include <cstddef>
#include <vector>

#include "chart/enveloppe_courbe.h"
#include "chart/geometrie_courbe.h"

// Strokes the path with the round pen `stylo` in short chunks, leaving out what cannot
// reach x = `depuis` (logical pixels; -infinity draws everything). `axes` is the axes'
// rectangle.
void tracer_chemin(QCPPainter* painter, const Chemin& chemin, double depuis, const QPen& stylo, const QRectF& axes);

// Fills the bands that reach x = `depuis` or beyond in `couleur`; they lie within the
// clip already, so every device draws them alike.
void remplir_bandes(QCPPainter* painter, const std::vector<ProfilBande>& bandes, double depuis, const QColor& couleur);

// Draws the crosses' bars from bar `premier` on with `stylo`.
void tracer_traits(QCPPainter* painter, const std::vector<QLineF>& traits, size_t premier, const QPen& stylo);
