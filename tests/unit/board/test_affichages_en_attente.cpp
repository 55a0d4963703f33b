// What waits for the GUI thread: newer values replace older ones, and a newer recording's
// dot, clock and automatic stop replace a finished one's instead of joining them.
#include <gtest/gtest.h>

#include "board/affichages_en_attente.h"

namespace {

EffetLigne effet(Point point, int64_t date, bool arret = false) {
  EffetLigne e;
  e.point = point;
  e.horloge = point != Point::inchange;
  e.date = date;
  e.stockee = point == Point::montre;
  e.arret_automatique = arret;
  return e;
}

const std::array<QString, 3> textes{QStringLiteral("T = 1.0 °C"), QString(), QString()};

}  // namespace

TEST(AffichagesEnAttente, UnLotParPublicationsNonPrises) {
  int postes = 0;
  AffichagesEnAttente attente([&] { ++postes; });
  attente.publier(textes, 1, effet(Point::montre, 4), 1);
  attente.publier(textes, 1, effet(Point::cache, 5), 1);
  EXPECT_EQ(postes, 1);
  const AffichagesEnAttente::Lot lot = attente.prendre();
  EXPECT_EQ(lot.point, Point::cache);
  EXPECT_EQ(lot.horloge, 5);
  EXPECT_EQ(lot.generation, 1u);
  EXPECT_TRUE(lot.redessiner);
  attente.publier(textes, 1, EffetLigne{}, 1);
  EXPECT_EQ(postes, 2);
}

TEST(AffichagesEnAttente, UnAutreEnregistrementRemplaceCeQuiRestaitDuPrecedent) {
  AffichagesEnAttente attente([] {});
  // Recording 1 reached its duration; recording 3 has begun before the GUI took the lot.
  attente.publier(textes, 1, effet(Point::montre, 60), 1);
  attente.publier(textes, 1, effet(Point::inchange, 60, true), 1);
  attente.publier(textes, 1, EffetLigne{}, 2);  // between the two: values only
  attente.publier(textes, 1, effet(Point::montre, 61), 3);
  AffichagesEnAttente::Lot lot = attente.prendre();
  EXPECT_EQ(lot.generation, 3u);
  EXPECT_FALSE(lot.arret_automatique);
  EXPECT_EQ(lot.point, Point::montre);
  EXPECT_EQ(lot.horloge, 61);

  // Values alone keep the recording's effects of the lot.
  attente.publier(textes, 1, effet(Point::montre, 62, false), 3);
  attente.publier(textes, 1, effet(Point::inchange, 62, true), 3);
  attente.publier(textes, 1, EffetLigne{}, 4);
  lot = attente.prendre();
  EXPECT_EQ(lot.generation, 3u);
  EXPECT_TRUE(lot.arret_automatique);
  EXPECT_EQ(lot.point, Point::montre);
}
