#pragma once
// Rules of the status strip and of the resize that need no widget: the points added
// to the chart's fonts for a window height, and where the strip's items go.
#include <QPointF>
#include <QRectF>

// Whole part of |(hauteur - 768) x 0.007|, the height in screen pixels.
int font_factor(int hauteur_ecran);

// Places of the strip's items for a window `largeur` pixels wide (texts by their
// top-left corner; the red dot by its bounding box).
struct PositionsBandeau {
  QPointF credit;
  QPointF horloge;
  QPointF etat;
  QRectF point_rouge;
};

PositionsBandeau positions_bandeau(int largeur);
