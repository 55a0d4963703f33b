// Number texts, clipboard text and CSV bytes of the exports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "export/donnees_export.h"
#include "export/texte_csv.h"
#include "export/texte_presse_papiers.h"

namespace {

// The expected texts are the shortest decimal that reads back to the same double, never in
// exponent form, with ".0" added to whole values: 20.0 gives "20.0", 1e21 is written out digit by
// digit, and -0.0 keeps its sign.
TEST(TexteNombre, TemperatureIsShortestRoundTripWithOneDecimalAtLeast) {
  const struct {
    double valeur;
    const char* texte;
  } cas[] = {
      {21.5, "21.5"},      {20.0, "20.0"},
      {-0.5, "-0.5"},      {0.0, "0.0"},
      {-0.0, "-0.0"},      {100.0, "100.0"},
      {-12.3, "-12.3"},    {0.1 + 0.2, "0.30000000000000004"},
      {1e-7, "0.0000001"}, {1e21, "1000000000000000000000.0"},
  };
  for (const auto& c : cas) EXPECT_EQ(texte_temperature(c.valeur), c.texte) << c.texte;
}

// strtod of each text must give back exactly the same double, even for the smallest denormal and
// the largest double, and the text must have no exponent letter and always a decimal point.
TEST(TexteNombre, TemperatureReadsBackToTheSameDouble) {
  const double valeurs[] = {21.6,
                            -40.1,
                            1.0 / 3.0,
                            123456.789,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            2.5e-8};
  for (double v : valeurs) {
    const std::string t = texte_temperature(v);
    EXPECT_EQ(std::strtod(t.c_str(), nullptr), v) << t;
    EXPECT_EQ(t.find_first_of("eE"), std::string::npos) << t;
    EXPECT_NE(t.find('.'), std::string::npos) << t;
  }
}

TEST(TexteNombre, TimeIsAWholeNumber) {
  EXPECT_EQ(texte_temps(0), "0");
  EXPECT_EQ(texte_temps(12), "12");
  EXPECT_EQ(texte_temps(3600), "3600");
  EXPECT_EQ(texte_temps(-5), "-5");
  // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this expected text shows
  // the time is written as an integer without passing through a double.
  EXPECT_EQ(texte_temps(9007199254740993LL), "9007199254740993");
}

// One export case: the probe count, the times, three temperature series, the display flag of each
// curve, and the expected clipboard and CSV texts.
struct Cas {
  const char* nom;
  int nbr_calvimo;
  std::vector<int64_t> temps;
  std::vector<double> t1, t2, t3;
  std::array<bool, 3> affichage;
  std::string presse_papiers;
  std::string csv;
};

DonneesExport donnees(const Cas& c) {
  // The three series are passed by address, and selectionner_colonnes keeps only the curves that
  // the probe count and the flags allow.
  return selectionner_colonnes(c.nbr_calvimo, c.temps, {&c.t1, &c.t2, &c.t3}, c.affichage);
}

// The clipboard uses tabs, LF, a decimal comma and a UTF-8 degree sign; CSV uses semicolons, CRLF,
// a decimal point and the single byte 0xB0. The header is T with one probe and T plus the curve
// number with several. "\xB0" "C" is split so that C is not read as another hex digit of the
// escape.
const std::vector<Cas>& cas_exports() {
  // clang-format off
  static const std::vector<Cas> cas = {
      {"une sonde", 1, {0, 1}, {21.5, 21.6}, {}, {}, {true, false, false},
       "t\tT\ns\t°C\n0\t21,5\n1\t21,6\n",
       "temps;T\r\ns;\xB0" "C\r\n0;21.5\r\n1;21.6\r\n"},
      {"trois sondes, courbes 1 et 3", 3, {0}, {21.5}, {20.0}, {19.8}, {true, false, true},
       "t\tT1\tT3\ns\t°C\t°C\n0\t21,5\t19,8\n",
       "temps;T1;T3\r\ns;\xB0" "C;\xB0" "C\r\n0;21.5;19.8\r\n"},
      {"deux sondes, tout masque", 2, {0, 2}, {21.5, 21.6}, {20.0, 20.1}, {}, {false, false, false},
       "t\ns\n0\n2\n",
       "temps\r\ns\r\n0\r\n2\r\n"},
      {"deux sondes, courbe 2 seule, negatif et entier", 2, {0, 3600}, {1.0, 2.0}, {-0.5, 20.0}, {},
       {false, true, false},
       "t\tT2\ns\t°C\n0\t-0,5\n3600\t20,0\n",
       "temps;T2\r\ns;\xB0" "C\r\n0;-0.5\r\n3600;20.0\r\n"},
      // With one probe curve 1 is exported whatever its flag says.
      {"une sonde, aucun echantillon", 1, {}, {}, {}, {}, {false, false, false},
       "t\tT\ns\t°C\n",
       "temps;T\r\ns;\xB0" "C\r\n"},
      {"trois sondes, courbes 2 et 3", 3, {5}, {1.5}, {2.5}, {3.5}, {false, true, true},
       "t\tT2\tT3\ns\t°C\t°C\n5\t2,5\t3,5\n",
       "temps;T2;T3\r\ns;\xB0" "C;\xB0" "C\r\n5;2.5;3.5\r\n"},
  };
  // clang-format on
  return cas;
}

TEST(TexteExport, ClipboardAndCsvForEachCurveSelection) {
  for (const Cas& c : cas_exports()) {
    SCOPED_TRACE(c.nom);
    const DonneesExport d = donnees(c);
    EXPECT_EQ(texte_presse_papiers(d), c.presse_papiers);
    EXPECT_EQ(texte_csv(d), c.csv);
  }
}

// These format rules hold for every case: the CSV ends with CRLF, never has CR twice in a row and
// has no 0xC2 byte, and the clipboard text has no CR, no tab before a line end, and ends with LF.
TEST(TexteExport, CsvLineEndsAndDegreeByte) {
  for (const Cas& c : cas_exports()) {
    SCOPED_TRACE(c.nom);
    const std::string csv = texte_csv(donnees(c));
    ASSERT_GE(csv.size(), 2u);
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
    EXPECT_EQ(csv.find("\r\r"), std::string::npos);
    EXPECT_EQ(csv.find('\xC2'), std::string::npos);  // no UTF-8 for the degree sign
    const std::string pp = texte_presse_papiers(donnees(c));
    EXPECT_EQ(pp.find('\r'), std::string::npos);
    EXPECT_EQ(pp.find("\t\n"), std::string::npos);
    EXPECT_EQ(pp.back(), '\n');
  }
}

TEST(SelectionColonnes, RowsNeverLackATemperature) {
  // A temperature list shorter than the times (never under the lock, but cheap to guard).
  const std::vector<int64_t> temps = {0, 1, 2};
  const std::vector<double> t1 = {1, 2, 3}, t2 = {4, 5}, t3;
  const DonneesExport d = selectionner_colonnes(2, temps, {&t1, &t2, &t3}, {true, true, true});
  // With two probes curve 3 is dropped even though its flag is set.
  ASSERT_EQ(d.colonnes.size(), 2u);  // curve 3 does not exist with two probes
  // Rows are cut to the shortest selected series, so three times give only two rows.
  EXPECT_EQ(d.temps.size(), 2u);
  EXPECT_EQ(texte_csv(d),
            "temps;T1;T2\r\ns;\xB0"
            "C;\xB0"
            "C\r\n0;1.0;4.0\r\n1;2.0;5.0\r\n");
}

// A field is quoted only when it holds a semicolon, a quote, LF or CR, and a quote inside it is
// doubled.
TEST(ChampCsv, QuotedOnlyWhenNeeded) {
  EXPECT_EQ(champ_csv("temps"), "temps");
  EXPECT_EQ(champ_csv(""), "");
  EXPECT_EQ(champ_csv("a;b"), "\"a;b\"");
  EXPECT_EQ(champ_csv("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(champ_csv("a\nb"), "\"a\nb\"");
  EXPECT_EQ(champ_csv("a\rb"), "\"a\rb\"");
}

// 50000 rows of three columns must reach the callback in more than one piece, each of at most 70
// KiB, and the pieces joined must equal texte_csv exactly.
TEST(EcrireCsv, LongSeriesComesInPiecesAndStopsAtTheFirstWriteError) {
  DonneesExport d;
  d.nbr_calvimo = 3;
  d.colonnes.resize(3);
  for (int k = 0; k < 3; ++k) d.colonnes[k].numero = k + 1;
  for (int i = 0; i < 50000; ++i) {
    d.temps.push_back(i);
    for (auto& c : d.colonnes) c.valeurs.push_back(20.0 + (i % 100) / 10.0);
  }
  std::string assemble;
  int morceaux = 0;
  ASSERT_TRUE(ecrire_csv(d, [&](std::string_view m) {
    ++morceaux;
    EXPECT_LE(m.size(), 70u * 1024);
    assemble += m;
    return true;
  }));
  EXPECT_GT(morceaux, 1);
  EXPECT_EQ(assemble, texte_csv(d));

  int appels = 0;
  // The callback fails on its second call, so ecrire_csv must return false and make no third call.
  EXPECT_FALSE(ecrire_csv(d, [&](std::string_view) { return ++appels < 2; }));
  EXPECT_EQ(appels, 2);
}

}  // namespace
