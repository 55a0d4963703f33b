#include <gtest/gtest.h>

#include <optional>

#include "board/salutation.h"

namespace {

// Feeds the lines in order; the probe count once complete, nothing otherwise.
std::optional<int> lire(const std::vector<QByteArray>& lignes) {
  Salutation s;
  for (const QByteArray& l : lignes) s.lire_ligne(l);
  return s.terminee() ? std::optional<int>(s.nbr_calvimo()) : std::nullopt;
}

}  // namespace

TEST(Salutation, LignesAvantOkIgnoreesPuisNombre) {
  EXPECT_EQ(lire({"Calvimo v2\r\n", "\n", "\xff\xfe garbage\n", "3\n", "Ok\r\n", "2\r\n"}), 2);
  EXPECT_EQ(lire({"Ok\n", "1\n"}), 1);
  EXPECT_EQ(lire({"  Ok \t\r\n", "  3 \r\n"}), 3);
  EXPECT_EQ(lire({"Ok", "+2"}), 2);  // no line feed: a line all the same
}

TEST(Salutation, OkExactEtNombreDeUnATrois) {
  struct Cas {
    std::vector<QByteArray> lignes;
    std::optional<int> attendu;
  };
  const Cas cas[] = {
      {{"OK\n", "2\n"}, std::nullopt},
      {{"ok\n", "2\n"}, std::nullopt},
      {{"Ok.\n", "2\n"}, std::nullopt},
      {{"O k\n", "2\n"}, std::nullopt},
      {{"Ok\n"}, std::nullopt},
      // A count the program cannot serve leaves the greeting incomplete; a new "Ok" is needed.
      {{"Ok\n", "0\n"}, std::nullopt},
      {{"Ok\n", "0\n", "2\n"}, std::nullopt},
      {{"Ok\n", "0\n", "Ok\n", "1\n"}, 1},
      {{"Ok\n", "4\n", "Ok\n", "3\n"}, 3},
      {{"Ok\n", "deux\n", "2\n"}, std::nullopt},
      {{"Ok\n", "2.0\n"}, std::nullopt},
      {{"Ok\n", "\n", "2\n"}, std::nullopt},
      {{"Ok\n", "\xc3\x28\n", "Ok\n", "1\n"}, 1},  // invalid UTF-8 count line
      {{"Ok\n", "2\xff\n", "2\n"}, std::nullopt},
      // A board that restarts during its greeting sends "Ok" again.
      {{"Ok\n", "Ok\n", "2\n"}, 2},
  };
  for (const Cas& c : cas) EXPECT_EQ(lire(c.lignes), c.attendu) << c.lignes.front().constData();
}

TEST(Salutation, TermineeResteTerminee) {
  Salutation s;
  EXPECT_FALSE(s.lire_ligne("Ok\n"));
  EXPECT_TRUE(s.lire_ligne("3\n"));
  EXPECT_TRUE(s.lire_ligne("Ok\n"));
  EXPECT_TRUE(s.lire_ligne("1\n"));
  EXPECT_EQ(s.nbr_calvimo(), 3);
}
