#include "app/regles_bandeau.h"

#include <cmath>

int font_factor(int hauteur_ecran) {
  // Same double arithmetic as the reference rule, so the borders (910/911...) hold.
  return static_cast<int>(std::trunc(std::fabs((hauteur_ecran - 768) * 0.007)));
}

PositionsBandeau positions_bandeau(int largeur) {
  const double milieu = largeur / 2.0;
  PositionsBandeau p;
  p.credit = QPointF(largeur - 370, 4);
  p.horloge = QPointF(milieu - 45, 4);
  p.etat = QPointF(10, 4);
  p.point_rouge = QRectF(QPointF(milieu - 65, 10), QPointF(milieu - 55, 20));
  return p;
}
