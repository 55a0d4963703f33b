/*
 * Checks font_factor's steps by window height and positions_bandeau's anchors for the credit,
 * clock, state text and red dot at a given width.
 */
#include <gtest/gtest.h>

#include "app/regles_bandeau.h"

TEST(FontFactor, BornesDesHauteurs) {
  struct Cas {
    int hauteur, attendu;
  };
  // Step edges: 626 to 910 give 0, each further 143 px adds one (911, 1054, 1197, 1340), and below
  // 626 the factor rises again (625 gives 1, 482 gives 2).
  const Cas cas[] = {{626, 0},  {768, 0},  {910, 0},  {911, 1},  {960, 1}, {1053, 1}, {1054, 2}, {1196, 2},
                     {1197, 3}, {1339, 3}, {1340, 4}, {1482, 4}, {625, 1}, {483, 1},  {482, 2}};
  for (const Cas& c : cas) EXPECT_EQ(font_factor(c.hauteur), c.attendu) << "hauteur " << c.hauteur;
}

TEST(PositionsBandeau, LargeurPaireEtImpaire) {
  const PositionsBandeau p = positions_bandeau(1024);
  EXPECT_EQ(p.credit, QPointF(654, 4));
  EXPECT_EQ(p.horloge, QPointF(467, 4));
  EXPECT_EQ(p.etat, QPointF(10, 4));
  EXPECT_EQ(p.point_rouge, QRectF(QPointF(447, 10), QPointF(457, 20)));
  EXPECT_EQ(p.point_rouge.center(), QPointF(452, 15));

  // At 1025 px the credit moves a whole pixel while the clock and dot move half a pixel, so odd
  // widths give fractional positions.
  const PositionsBandeau q = positions_bandeau(1025);
  EXPECT_EQ(q.credit, QPointF(655, 4));
  EXPECT_DOUBLE_EQ(q.horloge.x(), 467.5);
  EXPECT_DOUBLE_EQ(q.point_rouge.center().x(), 452.5);
  EXPECT_DOUBLE_EQ(q.point_rouge.width(), 10);
}
