/*
 * Checks the board line parsers: decouper_champs splits on ASCII white space, lire_entier and
 * lire_reel take only plain signed decimal text, lire_mesure turns the first field into the board
 * time and the next nbr fields from tenths of a degree into degrees, and texte_valeur and
 * texte_valeur_attente write the shown text.
 */
#include <gtest/gtest.h>

#include "board/regles_ligne.h"

namespace {

// Copies each field into a std::string so whole results compare with EXPECT_EQ.
std::vector<std::string> champs(std::string_view ligne) {
  std::vector<std::string> resultat;
  for (std::string_view c : decouper_champs(ligne)) resultat.emplace_back(c);
  return resultat;
}

}  // namespace

TEST(DecoupageChamps, CoupeAuxSuitesDeBlancsAscii) {
  using V = std::vector<std::string>;
  // Runs of space, tab, CR, LF, vertical tab and form feed separate fields; leading and trailing
  // runs give no empty field.
  EXPECT_EQ(champs("125 235 198\r\n"), (V{"125", "235", "198"}));
  EXPECT_EQ(champs("  \t12\v\f-52  \n"), (V{"12", "-52"}));
  EXPECT_EQ(champs("a\rb"), (V{"a", "b"}));
  EXPECT_TRUE(champs("").empty());
  EXPECT_TRUE(champs(" \t\r\n").empty());
  // Non-ASCII bytes are not white space.
  EXPECT_EQ(champs("1\xc2\xa0 2"), (V{"1\xc2\xa0", "2"}));
}

TEST(LectureNombres, Entiers) {
  struct Cas {
    const char* texte;
    std::optional<int64_t> attendu;
  };
  // The whole int64 range is accepted with an optional sign and leading zeros; one past either
  // end, a dot, an exponent, a hex prefix or a trailing letter refuses the text.
  const Cas cas[] = {
      {"125", 125},
      {"-7", -7},
      {"+7", 7},
      {"007", 7},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Cas& c : cas) EXPECT_EQ(lire_entier(c.texte), c.attendu) << c.texte;
}

TEST(LectureNombres, Reels) {
  struct Cas {
    const char* texte;
    std::optional<double> attendu;
  };
  // At least one digit with an optional sign and dot; exponents, inf, nan and a decimal comma are
  // refused.
  const Cas cas[] = {
      {"235", 235.0},
      {"-52", -52.0},
      {"+4", 4.0},
      {"23.5", 23.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"-0", -0.0},
      {"", std::nullopt},
      {".", std::nullopt},
      {"+", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1,5", std::nullopt},
      {"--5", std::nullopt},
  };
  for (const Cas& c : cas) EXPECT_EQ(lire_reel(c.texte), c.attendu) << c.texte;
  // Too large for a double: not a finite number.
  EXPECT_EQ(lire_reel("1" + std::string(400, '0')), std::nullopt);
  // A 1 followed by 300 zeros reads as 1e300, so long text alone is not refused.
  EXPECT_EQ(lire_reel("1" + std::string(300, '0')), 1e300);
  // Too small for a double: a finite zero, not a refusal.
  EXPECT_EQ(lire_reel("." + std::string(330, '0') + "1"), 0.0);
  // The comparison with 0.0 also passes for -0.0, so the sign of the result is not pinned.
  EXPECT_EQ(lire_reel("-0." + std::string(330, '0') + "1"), 0.0);
}

TEST(LectureMesure, LitLeTempsEtLesDixiemesDeDegre) {
  // Temperatures come in tenths of a degree: 235 gives 23.5 and 198 gives 19.8.
  const auto m = lire_mesure(decouper_champs("125 235 198\r\n"), 2);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->date, 125);
  EXPECT_DOUBLE_EQ(m->temperatures[0], 23.5);
  EXPECT_DOUBLE_EQ(m->temperatures[1], 19.8);

  // Extra fields are ignored.
  const auto extra = lire_mesure(decouper_champs("40 231 198 2054 17 x"), 3);
  ASSERT_TRUE(extra);
  // Only the first nbr temperature fields count: 2054 becomes 205.4, and the trailing 17 and x do
  // not matter.
  EXPECT_DOUBLE_EQ(extra->temperatures[2], 205.4);
}

TEST(LectureMesure, LignesIgnorees) {
  struct Cas {
    const char* ligne;
    int nbr;
  };
  // A line is refused when it has fewer than nbr + 1 fields, a non-integer or over-64-bit time, a
  // non-numeric or non-finite temperature, or an nbr of 0 or 4 even with enough fields.
  const Cas cas[] = {
      {"", 1},                          // blank
      {"125", 1},                       // no temperature
      {"125 235", 2},                   // one field short
      {"125 235 19", 3},                // one field short
      {"12.5 235", 1},                  // board time not whole
      {"abc 235", 1},                   // board time not a number
      {"125 2x5", 1},                   // temperature not a number
      {"125 235 nan", 2},               // temperature not finite
      {"99999999999999999999 235", 1},  // board time beyond 64 bits
      {"125 235", 0},                   // probe counts the loop does not serve
      {"125 235 1 2 3", 4},
  };
  for (const Cas& c : cas) EXPECT_FALSE(lire_mesure(decouper_champs(c.ligne), c.nbr)) << c.ligne;
}

TEST(TexteValeur, UneDecimaleEtPrefixeSelonLeNombreDeSondes) {
  struct Cas {
    const char* ligne;
    int nbr;
    std::vector<QString> textes;
  };
  // One decimal, T alone for one probe and T with a subscript index for several; 1000 tenths give
  // 100.0.
  const Cas cas[] = {
      {"12 235", 1, {QStringLiteral("T = 23.5 °C")}},
      {"12 -52", 1, {QStringLiteral("T = -5.2 °C")}},
      {"12 1000", 1, {QStringLiteral("T = 100.0 °C")}},
      {"12 0", 1, {QStringLiteral("T = 0.0 °C")}},
      // Rounded from the exact binary value, ties to even: 0.25 -> 0.2, 0.35 (just
      // below in binary) -> 0.3, 0.45 (just above) -> 0.5.
      {"12 2.5", 1, {QStringLiteral("T = 0.2 °C")}},
      {"12 3.5", 1, {QStringLiteral("T = 0.3 °C")}},
      {"12 4.5", 1, {QStringLiteral("T = 0.5 °C")}},
      {"12 -0.4", 1, {QStringLiteral("T = -0.0 °C")}},
      {"12 235 198", 2, {QStringLiteral("T₁ = 23.5 °C"), QStringLiteral("T₂ = 19.8 °C")}},
      {"40 231 198 2054",
       3,
       {QStringLiteral("T₁ = 23.1 °C"), QStringLiteral("T₂ = 19.8 °C"), QStringLiteral("T₃ = 205.4 °C")}},
  };
  for (const Cas& c : cas) {
    const auto m = lire_mesure(decouper_champs(c.ligne), c.nbr);
    ASSERT_TRUE(m) << c.ligne;
    // texte_valeur numbers probes from 1, so field i is probe i + 1.
    for (int i = 0; i < c.nbr; ++i) EXPECT_EQ(texte_valeur(c.nbr, i + 1, m->temperatures[i]), c.textes[i]) << c.ligne;
  }
  // Huge values are written out in full, not cut.
  EXPECT_EQ(texte_valeur(1, 1, 1e300).size(), QStringLiteral("T = ").size() + 303 + 3);
}

TEST(TexteValeur, Attente) {
  // Five dots stand in for the value; the label follows the same one-or-several probe rule.
  EXPECT_EQ(texte_valeur_attente(1, 1), QStringLiteral("T = ..... °C"));
  EXPECT_EQ(texte_valeur_attente(2, 2), QStringLiteral("T₂ = ..... °C"));
  EXPECT_EQ(texte_valeur_attente(3, 3), QString::fromUtf8("T\u2083 = ..... \u00b0C"));
}
