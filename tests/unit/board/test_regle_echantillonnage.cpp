/*
 * Drives appliquer_regle, the per-line sampling rule of a recording, through scripted board times
 * and start, stop and clear commands. Banc holds one EtatEnregistrement that every call changes,
 * and collects the stored relative dates, each line's EffetLigne and the count of automatic stops.
 * The tests check which lines are stored, how the chart span duree_totale grows, when a set
 * duration stops the recording, and that extreme board times do not wrap.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "board/regle_echantillonnage.h"

namespace {

// Plays a script of tokens: a number is a line with that board time, "R" starts a
// recording, "S" stops it, "E" clears the series and the run state as "Effacer" does.
struct Banc {
  // Shared by every line of a script and kept across successive jouer calls, so a later script
  // carries on the same run.
  EtatEnregistrement etat;
  std::vector<int64_t> temps;  // stored times
  std::vector<EffetLigne> effets;
  int arrets = 0;

  void jouer(const std::string& script) {
    std::istringstream flux(script);
    std::string jeton;
    while (flux >> jeton) {
      if (jeton == "R") {
        etat.enregistrement = true;
      } else if (jeton == "S") {
        etat.enregistrement = false;
      } else if (jeton == "E") {
        temps.clear();
        // Resets the relative date and marks the origin unset with -1, so the next stored line
        // becomes time 0 again.
        etat.date = 0;
        etat.mesure_date_init = -1;
        etat.mesure_date_precedent = 0;
      } else {
        // Any token other than R, S or E must parse as an integer, or std::stoll throws.
        const EffetLigne effet = appliquer_regle(etat, std::stoll(jeton));
        if (effet.stockee) temps.push_back(effet.date);
        if (effet.arret_automatique) ++arrets;
        effets.push_back(effet);
      }
    }
  }
};

std::string suite(int64_t de, int64_t a) {
  std::string s;
  for (int64_t t = de; t <= a; ++t) s += std::to_string(t) + ' ';
  return s;
}

// Builds expected stored times from de to a inclusive, pas apart.
std::vector<int64_t> de_a(int64_t de, int64_t a, int64_t pas = 1) {
  std::vector<int64_t> v;
  for (int64_t t = de; t <= a; t += pas) v.push_back(t);
  return v;
}

}  // namespace

TEST(RegleEchantillonnage, Scenarios) {
  struct Cas {
    const char* nom;
    int delta_t;
    int64_t duree;  // set duration (0: none); also the starting chart span when set
    std::string script;
    std::vector<int64_t> temps;
    int64_t duree_totale;
    int arrets;
    bool enregistrement;
  };
  const Cas cas[] = {
      {"origine", 1, 0, "R 100", {0}, 300, 0, true},
      {"hors enregistrement rien n'est pris", 1, 0, "100 101 102", {}, 300, 0, false},
      {"delta_t 5", 5, 0, "R " + suite(100, 120), {0, 5, 10, 15, 20}, 300, 0, true},
      {"temps egaux", 1, 0, "R 100 101 101 101", {0, 1, 1, 1}, 300, 0, true},
      {"temps egaux sous delta_t", 5, 0, "R 100 100 102 102", {0, 0}, 300, 0, true},
      {"temps plus petit", 1, 0, "R 100 105 103 106", {0, 5, 6}, 300, 0, true},
      {"arret minute", 1, 60, "R " + suite(0, 61) + suite(62, 70), de_a(0, 60), 60, 1, false},
      {"relance apres arret minute", 1, 60, "R " + suite(0, 61) + "R 62 R 63", de_a(0, 60), 60, 3, false},
      {"croissance de 300", 1, 0, "R " + suite(0, 301), de_a(0, 301), 600, 0, true},
      {"croissance meme a l'arret", 1, 0, "R 0 300 S 301 302", {0, 300}, 600, 0, false},
      {"au plus 300 par ligne", 1, 0, "R 0 1000 1001 1002 1003", {0, 1000, 1001, 1002, 1003}, 1200, 0, true},
      {"relance garde l'origine", 1, 0, "R 100 105 S 106 150 R 201", {0, 5, 101}, 300, 0, true},
      {"relance mesure l'ecart depuis le dernier stocke", 10, 0, "R 100 S 105 R 108 110", {0, 10}, 300, 0, true},
      {"effacer puis relancer", 1, 0, "R 100 105 S E R 400 401", {0, 1}, 300, 0, true},
  };
  for (const Cas& c : cas) {
    Banc banc;
    banc.etat.delta_t = c.delta_t;
    if (c.duree > 0) banc.etat.valeur_duree_saisie = banc.etat.duree_totale = c.duree;
    banc.jouer(c.script);
    EXPECT_EQ(banc.temps, c.temps) << c.nom;
    EXPECT_EQ(banc.etat.duree_totale, c.duree_totale) << c.nom;
    EXPECT_EQ(banc.arrets, c.arrets) << c.nom;
    EXPECT_EQ(banc.etat.enregistrement, c.enregistrement) << c.nom;
  }
}

TEST(RegleEchantillonnage, PointEtHorlogePourChaqueLigne) {
  Banc banc;
  banc.etat.delta_t = 5;
  banc.jouer("100 R 100 101 104 105 103");
  ASSERT_EQ(banc.effets.size(), 6u);
  // Before the recording: neither clock nor dot.
  EXPECT_FALSE(banc.effets[0].horloge);
  EXPECT_EQ(banc.effets[0].point, Point::inchange);
  struct Attendu {
    bool stockee;
    int64_t date;
    Point point;
  };
  const Attendu attendus[] = {
      {true, 0, Point::montre}, {false, 1, Point::cache}, {false, 4, Point::cache},
      {true, 5, Point::montre}, {false, 3, Point::cache},  // lower board time: the clock goes back
  };
  for (size_t i = 0; i < std::size(attendus); ++i) {
    const EffetLigne& e = banc.effets[i + 1];
    EXPECT_EQ(e.stockee, attendus[i].stockee) << i;
    EXPECT_TRUE(e.horloge) << i;
    EXPECT_EQ(e.date, attendus[i].date) << i;
    EXPECT_EQ(e.point, attendus[i].point) << i;
  }
  // The date follows the last line even when it is not stored, while the previous board time stays
  // at the last stored one, 105.
  EXPECT_EQ(banc.etat.date, 3);
  EXPECT_EQ(banc.etat.mesure_date_precedent, 105);
  EXPECT_EQ(banc.etat.mesure_date_init, 100);
}

TEST(RegleEchantillonnage, ArretMinuteNeStockePasLaLigneQuiArrete) {
  Banc banc;
  banc.etat.valeur_duree_saisie = banc.etat.duree_totale = 60;
  banc.jouer("R " + suite(0, 60));
  EXPECT_EQ(banc.temps.size(), 61u);
  banc.jouer("61");
  const EffetLigne& arret = banc.effets.back();
  EXPECT_TRUE(arret.arret_automatique);
  EXPECT_FALSE(arret.stockee);
  EXPECT_FALSE(arret.horloge);
  EXPECT_EQ(arret.point, Point::inchange);
  // The stopping line leaves the date at the last stored value.
  EXPECT_EQ(banc.etat.date, 60);
}

TEST(RegleEchantillonnage, TempsExtremesNeDebordentPas) {
  Banc banc;
  banc.jouer("R -9223372036854775807 9223372036854775807");
  ASSERT_EQ(banc.temps.size(), 2u);
  // The exact gap, about twice INT64_MAX, is held at INT64_MAX.
  EXPECT_EQ(banc.temps[1], INT64_MAX);
  // INT64_MIN minus the origin -INT64_MAX is exactly -1.
  banc.jouer("-9223372036854775808");
  EXPECT_EQ(banc.etat.date, -1);  // no wrap-around
}
