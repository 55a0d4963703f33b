#pragma once
// The plane geometry of the curves, in pixels: cutting segments, paths and polygons to a
// rectangle, and the shapes a round pen covers.
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cstddef>
#include <vector>

// A polyline made of stretches: `debuts` holds the first point of each.
struct Chemin {
  std::vector<QPointF> points;
  std::vector<size_t> debuts;
};

// Cuts the segment a-b to `r` (Liang-Barsky); false when no part of it lies inside.
// `debut_coupe` and `fin_coupe` tell which ends were moved.
bool couper(QPointF& a, QPointF& b, const QRectF& r, bool& debut_coupe, bool& fin_coupe);

// A pixel position far off the axes stays finite, so the cutting can work with it.
double borne(double v);

// The polyline through `points` cut to `cadre`: each stretch inside it becomes a
// stretch of `chemin`. A point with a NaN coordinate breaks the polyline.
void couper_chemin(const std::vector<QPointF>& points, const QRectF& cadre, Chemin& chemin);

// Sutherland-Hodgman: the convex polygon cut to the rectangle.
QPolygonF couper_polygone(const QPolygonF& polygone, const QRectF& r);

// What the round pen of half width `h` covers along a-b without its round ends: a
// rectangle; and around a point: a disc, as a polygon.
QPolygonF bande(const QPointF& a, const QPointF& b, double h);
QPolygonF disque(const QPointF& c, double h);
