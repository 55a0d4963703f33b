#include <gtest/gtest.h>

#include "widgets/placement.h"

struct CasCentrage {
  int x, y, largeur_fenetre, hauteur_fenetre, largeur, hauteur;
  double echelle;
  const char* attendu;
};

TEST(Placement, CentrerToplevel) {
  const CasCentrage cas[] = {
      {448, 156, 1024, 768, 650, 510, 1.0, "650x510+635+285"},
      {448, 156, 1024, 768, 600, 330, 1.0, "600x330+660+375"},
      {448, 156, 1024, 768, 750, 240, 1.0, "750x240+585+420"},
      {448, 156, 1024, 768, 500, 120, 1.0, "500x120+710+480"},
      {560, 195, 1280, 960, 650, 510, 1.25, "650x510+793+356"},
      {0, 0, 1025, 769, 650, 510, 1.0, "650x510+187+129"},
      // A dialog larger than the window lands left of it: floor toward minus infinity.
      {0, 0, 100, 100, 201, 101, 1.0, "201x101-51-1"},
  };
  for (const CasCentrage& c : cas)
    EXPECT_EQ(texte_centrer_toplevel(c.x, c.y, c.largeur_fenetre, c.hauteur_fenetre, c.largeur, c.hauteur, c.echelle),
              QString::fromLatin1(c.attendu));
}

TEST(Placement, CenterFenetreEcran) {
  EXPECT_EQ(texte_center_fenetre_ecran(1920, 1080, 1024, 768, 1.0), QStringLiteral("1024x768+448+156"));
  EXPECT_EQ(texte_center_fenetre_ecran(1920, 1080, 1024, 768, 1.25), QStringLiteral("1024x768+560+195"));
  EXPECT_EQ(texte_center_fenetre_ecran(1366, 768, 1024, 768, 1.0), QStringLiteral("1024x768+171+0"));
}

TEST(Placement, PositionCentreeSurLaPlaceDisponible) {
  struct Cas {
    QRect disponible;
    QSize fenetre;
    QPoint attendu;
  };
  const Cas cas[] = {
      {{0, 0, 1920, 1080}, {1024, 768}, {448, 156}},
      {{0, 0, 1920, 1080}, {1280, 960}, {320, 60}},
      // Taller than the screen: top edge on it, centred across.
      {{0, 0, 1920, 1080}, {1536, 1152}, {192, 0}},
      {{0, 32, 1920, 1048}, {1536, 1152}, {192, 32}},
      // Wider too: it overflows both sides alike.
      {{0, 0, 1366, 768}, {1536, 1152}, {-85, 0}},
      // A panel on the left, and a second screen on the right of the first.
      {{48, 0, 1872, 1080}, {1280, 960}, {344, 60}},
      {{1920, 0, 2560, 1440}, {1280, 960}, {2560, 240}},
  };
  for (const Cas& c : cas) EXPECT_EQ(position_centree(c.disponible, c.fenetre), c.attendu) << c.disponible.x();
}

TEST(Placement, LireGeometrie) {
  QRect r;
  ASSERT_TRUE(lire_geometrie(QStringLiteral("650x510+635+285"), r));
  EXPECT_EQ(r, QRect(635, 285, 650, 510));
  ASSERT_TRUE(lire_geometrie(QStringLiteral("201x101-51-1"), r));
  EXPECT_EQ(r, QRect(-51, -1, 201, 101));
  EXPECT_FALSE(lire_geometrie(QStringLiteral("650x510"), r));
  EXPECT_FALSE(lire_geometrie(QStringLiteral("ax510+1+1"), r));
}

TEST(Placement, LongueurTenantDansLaPlaceDisponible) {
  struct Cas {
    int voulue, disponible;
    double ratio;
    int cadre, attendu;
  };
  const Cas cas[] = {
      // The area holds it: unchanged.
      {1024, 1366, 1.0, 0, 1024},
      {768, 768, 1.0, 0, 768},
      {1024, 1093, 1.25, 0, 1024},
      // 1080 pixels at 1.5 and 800 at 1.25 are whole logical pixels.
      {768, 720, 1.5, 0, 720},
      {768, 640, 1.25, 0, 640},
      // 614 logical pixels at 1.25 may be 767 screen pixels: 614 would round to 768.
      {768, 614, 1.25, 0, 613},
      // 960 at 2 may be 1919 pixels; 911 at 1.5 may be 1366 (911 rounds to 1367).
      {1024, 960, 2.0, 0, 959},
      {1024, 911, 1.5, 0, 910},
      // A frame of 25 pixels (16 logical at 1.5, each side rounded) comes off the area.
      {720, 720, 1.5, 16, 703},
      {768, 768, 1.0, 25, 742},
      // No room at all.
      {768, 0, 1.25, 0, 0},
      {768, 10, 1.0, 30, 0},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(longueur_tenant(c.voulue, c.disponible, c.ratio, c.cadre), c.attendu)
        << c.voulue << " dans " << c.disponible << " à " << c.ratio << " cadre " << c.cadre;
}

TEST(Placement, BoiteCentreeSurSonMaitre) {
  struct Cas {
    QRect maitre;
    QSize boite;
    QPoint attendu;
  };
  const QRect ecran(0, 0, 1920, 1080);
  const Cas cas[] = {
      {{448, 156, 1024, 768}, {400, 88}, {760, 496}},
      {{449, 176, 1024, 768}, {450, 100}, {736, 510}},
      // Odd leftovers round down.
      {{0, 0, 1025, 769}, {450, 100}, {287, 334}},
      // A master partly off the screen: the box comes back onto it.
      {{-600, 900, 1024, 768}, {400, 88}, {0, 992}},
      {{1500, -500, 1024, 768}, {400, 88}, {1520, 0}},
  };
  for (const Cas& c : cas) EXPECT_EQ(coin_boite_centree(c.maitre, c.boite, ecran), c.attendu) << c.maitre.x();
}

TEST(Placement, CadreRameneSurLaPlaceDisponible) {
  struct Cas {
    QRect client, cadre, zone;
    double ratio;
    QSize taille;
    QPoint coin;
  };
  const QRect ecran(0, 0, 1366, 768);
  const Cas cas[] = {
      // Fits with its frame: as it is.
      {{449, 176, 1024, 768}, {448, 156, 1026, 793}, {0, 0, 1920, 1080}, 1.0, {1024, 768}, {448, 156}},
      // The frame passes the bottom: moved up as far as needed, not centred.
      {{129, 36, 1024, 768}, {128, 16, 1026, 793}, {0, 0, 1280, 800}, 1.0, {1024, 768}, {128, 7}},
      // Taller than the screen with its frame: shrunk, at the top, still across where it was.
      {{172, 20, 1024, 768}, {171, 0, 1026, 793}, ecran, 1.0, {1024, 742}, {171, 0}},
      // Past the left and the top: moved right and down.
      {{-9, -5, 400, 88}, {-10, -25, 402, 113}, ecran, 1.0, {400, 88}, {0, 0}},
      // At a fractional scaling a pixel is kept each side for the rounding.
      {{130, 0, 650, 510}, {129, -14, 651, 525}, {0, 0, 911, 512}, 1.5, {650, 496}, {129, 0}},
      {{600, 100, 400, 88}, {599, 86, 402, 103}, {0, 0, 911, 512}, 1.5, {400, 88}, {508, 86}},
      // A panel at the top: the area starts below it.
      {{449, 20, 1024, 768}, {448, 0, 1026, 793}, {0, 32, 1920, 1048}, 1.0, {1024, 768}, {448, 32}},
  };
  for (const Cas& c : cas) {
    const CadreTenant r = cadre_tenant(c.client, c.cadre, c.zone, c.ratio);
    EXPECT_EQ(r.taille, c.taille) << c.cadre.x() << "," << c.cadre.y();
    EXPECT_EQ(r.coin, c.coin) << c.cadre.x() << "," << c.cadre.y();
    EXPECT_EQ(r.change, r.taille != c.client.size() || r.coin != c.cadre.topLeft());
  }
}
