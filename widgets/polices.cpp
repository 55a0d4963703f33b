/*
 * Makes every font from a family name and a size, read as pixels or as points by family; the chart
 * family's points are first turned into pixels at 100 per inch, and css_police writes the
 * resulting font as style-sheet text.
 */
#include "widgets/polices.h"

#include <algorithm>

namespace {

QFont en_pixels(const QString& nom, double pixels) {
  QFont police(nom);
  // Rounded and kept at one pixel or more, so a size of 0.4 gives 1 rather than 0.
  police.setPixelSize(std::max(1, qRound(pixels)));
  return police;
}

QFont en_points(const QString& nom, double points) {
  QFont police(nom);
  police.setPointSizeF(std::max(1.0, points));
  return police;
}

}  // namespace

double points_en_pixels(double points) {
  // At 100 pixels per inch a point is 100/72 pixels: 9 points give 12.5, which en_pixels rounds to
  // 13.
  return points * 100.0 / 72.0;
}

// Pixels: dialogs, boxes, value buttons, chart (points at 100 px/inch); points: export menu, dashboard, strip.
QFont police(FamillePolice famille, double taille, bool gras) {
  QFont resultat;
  switch (famille) {
    case FamillePolice::dialogue:
    case FamillePolice::boite_message:
      resultat = en_pixels(QStringLiteral("Calibri"), taille);
      break;
    case FamillePolice::menu_export:
      resultat = en_points(QStringLiteral("Calibri"), taille);
      break;
    case FamillePolice::tableau_de_bord:
    case FamillePolice::bandeau:
      resultat = en_points(QStringLiteral("Roboto"), taille);
      break;
    case FamillePolice::boutons_valeur:
      resultat = en_pixels(QStringLiteral("Arial"), taille);
      break;
    case FamillePolice::graphique:
      resultat = en_pixels(QStringLiteral("Liberation Sans"), points_en_pixels(taille));
      break;
  }
  resultat.setBold(gras);
  return resultat;
}

QString css_police(FamillePolice famille, double taille, bool gras) {
  const QFont f = police(famille, taille, gras);
  // A font sized in points reports a pixel size of -1, so only the pixel families take the px
  // branch.
  const QString taille_css =
      f.pixelSize() > 0 ? QStringLiteral("%1px").arg(f.pixelSize()) : QStringLiteral("%1pt").arg(f.pointSizeF());
  return QStringLiteral("font-family: %1; font-size: %2; font-weight: %3;")
      .arg(f.family(), taille_css, gras ? QStringLiteral("bold") : QStringLiteral("normal"));
}
