/*
 * Tests the rules behind the options form. The interval text is corrected by the number of probes,
 * a duration is converted by its unit, and fields take only digits. A minimum and a maximum
 * temperature are read and checked in a fixed order, each refusal having its message, and a size
 * is read. Temperature ranges are accepted only when QCustomPlot's QCPRange::validRange would take
 * them.
 */
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>
#include <limits>

#include "settings/regles_options.h"

namespace {

// The expected interval for one probe and for two or more probes.
struct CasIntervalle {
  const char* texte;
  int une_sonde;
  int plusieurs_sondes;
};

// Empty or zero gives 1, or 2 with several probes. With several probes an odd value goes up to the
// next even one, except 999999, which goes down to 999998 so the result still has six digits.
TEST(RegleOptions, IntervalleCorrigeSelonLeNombreDeSondes) {
  const CasIntervalle cas[] = {
      {"", 1, 2},
      {"0", 1, 2},
      {"1", 1, 2},
      {"3", 3, 4},
      {"4", 4, 4},
      {"7", 7, 8},
      {"007", 7, 8},
      {"000000", 1, 2},
      {"999998", 999998, 999998},
      {"999999", 999999, 999998},
  };
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf8(c.texte);
    EXPECT_EQ(intervalle_corrige(texte, 1), c.une_sonde) << c.texte;
    EXPECT_EQ(intervalle_corrige(texte, 2), c.plusieurs_sondes) << c.texte;
    // Three probes follow the same rule as two.
    EXPECT_EQ(intervalle_corrige(texte, 3), c.plusieurs_sondes) << c.texte;
    // What is written back into the field must pass the field's own filter.
    EXPECT_TRUE(filtre_chiffres(QString::number(intervalle_corrige(texte, 2)))) << c.texte;
  }
}

TEST(RegleOptions, DureeSelonLUnite) {
  // Each unit label gives the number of seconds per unit.
  EXPECT_EQ(facteur_conversion_unite(QStringLiteral("minute(s)")), 60);
  EXPECT_EQ(facteur_conversion_unite(QStringLiteral("seconde(s)")), 1);

  EXPECT_EQ(duree_en_secondes(QStringLiteral("5"), 60), 300);
  EXPECT_EQ(duree_en_secondes(QStringLiteral("5"), 1), 5);
  EXPECT_EQ(duree_en_secondes(QStringLiteral("0"), 60), 0);
  // 999999 minutes times 60 is 59999940 seconds.
  EXPECT_EQ(duree_en_secondes(QStringLiteral("999999"), 60), int64_t{59999940});
  // Empty text gives no value rather than zero.
  EXPECT_EQ(duree_en_secondes(QString(), 60), std::nullopt);

  // Shown back in the unit: whole part, empty when none is set.
  EXPECT_EQ(texte_duree(0, 60), QString());
  EXPECT_EQ(texte_duree(5400, 60), QStringLiteral("90"));
  EXPECT_EQ(texte_duree(5400, 1), QStringLiteral("5400"));
  // 5430 seconds is 90.5 minutes and only the whole part, 90, is shown.
  EXPECT_EQ(texte_duree(5430, 60), QStringLiteral("90"));
}

// Only ASCII digits are taken, at most six of them. Superscript two and Arabic-Indic three are
// refused, as are signs, spaces, separators and a seventh digit.
TEST(RegleOptions, FiltreChiffres) {
  for (const char* admis : {"", "0", "15", "007", "999999"})
    EXPECT_TRUE(filtre_chiffres(QString::fromUtf8(admis))) << admis;
  for (const char* refuse : {"a", "-1", " 1", "1.5", "1,5", "1²", "٣", "1234567", "+1"})
    EXPECT_FALSE(filtre_chiffres(QString::fromUtf8(refuse))) << refuse;
}

// An optional minus, then digits with an optional decimal point on either side are accepted. Empty
// text, a lone sign or point, a comma, a plus, an exponent, spaces, inf, nan and hex are refused.
TEST(RegleOptions, LectureDUneTemperature) {
  const std::pair<const char*, double> admis[] = {
      {"-12.5", -12.5}, {"0", 0}, {"100", 100}, {"05", 5}, {"5.", 5}, {".5", 0.5}, {"-.5", -0.5}, {"-0", 0},
  };
  for (const auto& [texte, valeur] : admis) {
    const auto lu = lire_temperature(QString::fromUtf8(texte));
    ASSERT_TRUE(lu.has_value()) << texte;
    EXPECT_DOUBLE_EQ(*lu, valeur) << texte;
  }
  const char* refuses[] = {"",      "-",   ".",  "-.",  "12,5", "+5",  "1e3",  " 5", "5 ",
                           "1.2.3", "--5", "5-", "abc", "inf",  "nan", "0x10", "²"};
  for (const char* texte : refuses) EXPECT_FALSE(lire_temperature(QString::fromUtf8(texte)).has_value()) << texte;

  // Too large to hold: not a finite number.
  EXPECT_FALSE(lire_temperature(QString(400, u'9')).has_value());
  // A value that underflows is read as 0.0, not refused.
  EXPECT_EQ(lire_temperature(QStringLiteral("0.") + QString(330, u'0') + QStringLiteral("1")), 0.0);
  // 300 nines is about 1e300, still a finite double, so it is read.
  EXPECT_TRUE(lire_temperature(QString(300, u'9')).has_value());
}

// The order of checks is the emptiness of the minimum, its validity, then the same two for the
// maximum, and last the range. So an empty minimum with a bad maximum reports mini_vide. Equal
// bounds, even written as "10" and "010.0", are refused: the maximum must be strictly greater.
TEST(RegleOptions, VerificationDesTemperaturesDansLOrdre) {
  struct Cas {
    const char* mini;
    const char* maxi;
    RefusTemperature refus;
  };
  const Cas cas[] = {
      {"0", "100", RefusTemperature::aucun},         {"-12.5", "-12.4", RefusTemperature::aucun},
      {"", "", RefusTemperature::mini_vide},         {"", "abc", RefusTemperature::mini_vide},
      {"12,5", "", RefusTemperature::mini_invalide}, {"0", "", RefusTemperature::maxi_vide},
      {"0", "1e2", RefusTemperature::maxi_invalide}, {"10", "10", RefusTemperature::plage},
      {"10", "010.0", RefusTemperature::plage},      {"20", "10", RefusTemperature::plage},
  };
  for (const auto& c : cas)
    EXPECT_EQ(verifier_temperatures(QString::fromUtf8(c.mini), QString::fromUtf8(c.maxi)), c.refus)
        << c.mini << " / " << c.maxi;

  EXPECT_EQ(message_refus(RefusTemperature::mini_vide),
            QStringLiteral("Vous devez indiquer une température minimale !"));
  EXPECT_EQ(message_refus(RefusTemperature::maxi_vide),
            QStringLiteral("Vous devez indiquer une température maximale !"));
  EXPECT_EQ(message_refus(RefusTemperature::mini_invalide),
            QStringLiteral("Seuls les caractères ( - . 0123456789) sont autorisés."));
  // Both invalid cases share one message.
  EXPECT_EQ(message_refus(RefusTemperature::maxi_invalide), message_refus(RefusTemperature::mini_invalide));
  EXPECT_EQ(message_refus(RefusTemperature::plage),
            QStringLiteral("La température maximale saisie doit être supérieure à la température minimale !"));
}

// Bounds written out: a digit, then that many zeros; or 0. with that many zeros, then 1.
QString grand(char chiffre, int zeros) {
  // grand('1', 260) is 1e260, and petit(300) is 1e-301.
  return QString(1, QChar(chiffre)) + QString(zeros, u'0');
}
QString petit(int zeros) {
  return QStringLiteral("0.") + QString(zeros, u'0') + QStringLiteral("1");
}

// A range the chart cannot show is never accepted: bounds too large are not numbers,
// spans too wide, too narrow or with bounds too far apart are not ranges.
TEST(RegleOptions, SeulesLesPlagesQueLeGraphiqueMontre) {
  struct Cas {
    QString mini, maxi;
    RefusTemperature refus;
  };
  // 4e249 is accepted and 5e249 refused as an invalid text, though a double holds both. A span of
  // 1e-279 passes but 1e-280 does not. "12." followed by 300 zeros and a 1 reads as exactly 12, so
  // it makes an empty range. A tiny positive minimum with a huge maximum is refused, while a tiny
  // negative minimum with the same maximum is accepted.
  const Cas cas[] = {
      {"0", grand('1', 260), RefusTemperature::maxi_invalide},
      {"-" + grand('1', 300), grand('1', 300), RefusTemperature::mini_invalide},
      {"0", grand('1', 300), RefusTemperature::maxi_invalide},
      {"0", petit(300), RefusTemperature::plage},
      {"0", grand('5', 249), RefusTemperature::maxi_invalide},
      {"-" + grand('5', 249), "0", RefusTemperature::mini_invalide},
      {"-" + grand('4', 249), grand('4', 249), RefusTemperature::aucun},
      {"0", grand('1', 249), RefusTemperature::aucun},
      {"0", petit(278), RefusTemperature::aucun},  // a span of 1e-279
      {"0", petit(279), RefusTemperature::plage},  // 1e-280
      {"12", "12." + petit(300).mid(2), RefusTemperature::plage},
      {petit(300), "1", RefusTemperature::aucun},
      {petit(60), grand('1', 249), RefusTemperature::plage},  // their ratio overflows
      {"-" + grand('1', 249), "-" + petit(60), RefusTemperature::plage},
      {"-" + petit(60), grand('1', 249), RefusTemperature::aucun},
  };
  for (const auto& c : cas) {
    const RefusTemperature refus = verifier_temperatures(c.mini, c.maxi);
    EXPECT_EQ(refus, c.refus) << c.mini.left(20).toStdString() << " / " << c.maxi.left(20).toStdString();
    // What passes is a range the chart's axis takes, as the chart reads the texts.
    if (refus == RefusTemperature::aucun) {
      EXPECT_TRUE(QCPRange::validRange(c.mini.toDouble(), c.maxi.toDouble()));
    }
  }

  // The rule is the chart's own, on either side of each of its limits.
  constexpr double m = std::numeric_limits<double>::max();
  // clang-format off
  const double valeurs[] = {0, -0.0, 1e-320, 1e-300, 1e-281, 1e-280, 1e-279, 1e-60, 1, 100, 1e249, 4e249, 5e249,
                            1e250, 1e251, 1e300, m, -1e-320, -1e-300, -1e-60, -1, -1e249, -5e249, -1e250, -1e300, -m};
  // clang-format on
  for (double a : valeurs) {
    for (double b : valeurs) {
      if (a < b) {
        EXPECT_EQ(plage_affichable(a, b), QCPRange::validRange(a, b)) << a << " " << b;
      }
    }
  }
}

// Whole numbers from 1 to 200 are accepted, with surrounding spaces and leading zeros allowed.
// Zero, 201, negatives, decimals, letters, numbers too large for an int, and an inner space are
// refused.
TEST(RegleOptions, LectureDUneTaille) {
  const std::pair<const char*, int> admis[] = {{"1", 1}, {"26", 26}, {" 14 ", 14}, {"016", 16}, {"200", 200}};
  for (const auto& [texte, valeur] : admis) EXPECT_EQ(lire_taille(QString::fromUtf8(texte)), valeur) << texte;
  for (const char* texte : {"", "0", "201", "-5", "12.5", "abc", "99999999999999999999", "1 2"})
    EXPECT_FALSE(lire_taille(QString::fromUtf8(texte)).has_value()) << texte;
  EXPECT_EQ(message_taille_invalide(), QStringLiteral("La taille doit être un nombre entier entre 1 et 200 !"));
}

}  // namespace
