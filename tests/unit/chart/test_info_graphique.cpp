/*
 * Checks the hover tooltip text: the time as truncated whole seconds, grown into minutes and hours
 * only when the axis unit is minutes, and the temperature on one decimal.
 */
#include <gtest/gtest.h>

#include "chart/info_graphique.h"

TEST(InfoGraphique, TexteDuTemps) {
  struct Cas {
    const char* unite;
    double secondes;
    const char* attendu;
  };
  // Seconds are truncated, not rounded (59.99 gives 59), padded to two digits, and hours are not
  // wrapped at 24.
  const Cas cas[] = {
      {"seconde(s)", 5.2, "05 s"},
      {"seconde(s)", 125.7, "125 s"},
      {"seconde(s)", 0, "00 s"},
      {"minute(s)", 42, "42 s"},
      {"minute(s)", 59.99, "59 s"},
      {"minute(s)", 60, "01 min 00 s"},
      {"minute(s)", 125, "02 min 05 s"},
      {"minute(s)", 3600, "01 h 00 min 00 s"},
      {"minute(s)", 3605, "01 h 00 min 05 s"},
      {"minute(s)", 3725, "01 h 02 min 05 s"},
      {"minute(s)", 100 * 3600 + 1, "100 h 00 min 01 s"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(texte_info_temps(c.secondes, QString::fromUtf8(c.unite)).toStdString(), c.attendu)
        << c.unite << " " << c.secondes;
}

TEST(InfoGraphique, TexteCompletEnUnitesDeLAxe) {
  struct Cas {
    double temps_axe, temperature;
    int facteur;
    const char* unite;
    const char* attendu;
  };
  // temps_axe times facteur gives the seconds: 125/60 times 60 is 125, written 02 min 05 s.
  const Cas cas[] = {
      // 125 s drawn at 125/60 on a time axis in minutes.
      {125.0 / 60, 19.96, 60, "minute(s)", "Température : 20.0 °C\nTemps : 02 min 05 s"},
      {125.7, -3.04, 1, "seconde(s)", "Température : -3.0 °C\nTemps : 125 s"},
      // An exact tie rounds to even, as a one-decimal format does.
      {5.2, 100.25, 1, "seconde(s)", "Température : 100.2 °C\nTemps : 05 s"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(texte_info_graphique(c.temps_axe, c.temperature, c.facteur, QString::fromUtf8(c.unite)).toStdString(),
              c.attendu);
}
