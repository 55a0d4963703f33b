/*
 * Checks texte_horloge: seconds become h:mm:ss with hours never wrapped past 24 (86400 gives
 * 24:00:00), and negative counts floored to the hour below, so -5 gives -1:59:55.
 */
#include <gtest/gtest.h>

#include "app/horloge.h"

TEST(Horloge, HeuresMinutesSecondesSansBouclerLesHeures) {
  struct Cas {
    int64_t secondes;
    const char* texte;
  };
  const Cas cas[] = {
      {0, "00:00:00"},
      {59, "00:00:59"},
      {60, "00:01:00"},
      {3599, "00:59:59"},
      {3725, "01:02:05"},
      {86400, "24:00:00"},
      {360000, "100:00:00"},
      // A board clock that went back before the origin.
      {-5, "-1:59:55"},
      {-3600, "-1:00:00"},
  };
  for (const Cas& c : cas) EXPECT_EQ(texte_horloge(c.secondes), QString::fromLatin1(c.texte)) << c.secondes;
}
