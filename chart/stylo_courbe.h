#pragma once
// What every drawing of a curve shares: how far its pens reach and the crosses' pen.
#include <QColor>
#include <QPen>
#include <limits>

inline constexpr double infini = std::numeric_limits<double>::infinity();

// How far a pen of width `largeur` inks from what it strokes: half its width, and two
// pixels more for the anti-aliasing. What lies farther off the axes cannot show in them.
inline double portee_stylo(double largeur) {
  return largeur / 2 + 2;
}

// The crosses' bars end flat, where each sample's cross ends.
inline QPen stylo_croix(const QColor& couleur, double epaisseur) {
  QPen stylo(couleur, epaisseur);
  stylo.setCapStyle(Qt::FlatCap);
  return stylo;
}
