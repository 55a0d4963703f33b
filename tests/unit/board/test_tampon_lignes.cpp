/*
 * Checks TamponLignes, which gathers serial chunks and hands back complete lines with their
 * terminators: ligne pops them in order, ligne_partielle reports an unfinished tail, and
 * derniere_ligne gives only the newest complete line of what has arrived.
 */
#include <gtest/gtest.h>

#include "board/tampon_lignes.h"

namespace {

std::vector<QByteArray> toutes_les_lignes(TamponLignes& t) {
  std::vector<QByteArray> v;
  while (auto l = t.ligne()) v.push_back(*l);
  return v;
}

}  // namespace

TEST(TamponLignes, LignesCoupeesAuSautDeLigne) {
  TamponLignes t;
  t.ajouter(QByteArray("Ok\r\n2\n12 2"));
  // The unfinished 12 2 stays buffered until the next chunk ends it.
  EXPECT_EQ(toutes_les_lignes(t), (std::vector<QByteArray>{"Ok\r\n", "2\n"}));
  EXPECT_TRUE(t.ligne_partielle());
  t.ajouter(QByteArray("35\n"));
  EXPECT_FALSE(t.ligne_partielle());
  EXPECT_EQ(toutes_les_lignes(t), (std::vector<QByteArray>{"12 235\n"}));
}

TEST(TamponLignes, LigneTropLongueAbandonnee) {
  TamponLignes t;
  // A line of taille_max + 1 bytes is dropped however its bytes arrive, and only its line feed
  // comes out, as an empty line.
  const QByteArray longue(TamponLignes::taille_max + 1, 'x');
  // In one piece, in small pieces, and with no end for a long while.
  t.ajouter(longue + "\n1 2\n");
  for (int i = 0; i < 100; ++i) t.ajouter(QByteArray(1000, 'y'));
  t.ajouter(QByteArray("\n3 4\n"));
  t.ajouter(QByteArray(TamponLignes::taille_max, 'z') + "\n");  // at the limit: kept
  EXPECT_EQ(toutes_les_lignes(t),
            (std::vector<QByteArray>{"\n", "1 2\n", "\n", "3 4\n", QByteArray(TamponLignes::taille_max, 'z') + "\n"}));
}

TEST(TamponLignes, DerniereLigneDuGroupe) {
  struct Cas {
    const char* nom;
    std::vector<QByteArray> morceaux;  // what each read brings
    std::vector<QByteArray> traitees;  // lines the loop handles, one per read at most
  };
  // A blank or overlong last line yields nothing rather than an earlier line; 5000 bytes are over
  // taille_max.
  const Cas cas[] = {
      {"trois lignes ensemble", {"1 10\n2 20\n3 30\n"}, {"3 30\n"}},
      {"derniere ligne vide", {"1 10\n2 20\n\r\n", "4 40\n"}, {"4 40\n"}},
      {"ligne blanche seule", {"  \t\n"}, {}},
      {"ligne en deux morceaux", {"1 1", "0\n"}, {"1 10\n"}},
      {"ligne suivante commencee", {"1 10\n2 2", "0\n"}, {"2 20\n"}},
      {"lignes une par une", {"1 10\n", "2 20\n"}, {"1 10\n", "2 20\n"}},
      {"trop longue en dernier", {"1 10\n" + QByteArray(5000, '9') + "\n"}, {}},
  };
  for (const Cas& c : cas) {
    TamponLignes t;
    std::vector<QByteArray> traitees;
    for (const QByteArray& m : c.morceaux) {
      t.ajouter(m);
      if (auto l = t.derniere_ligne()) traitees.push_back(*l);
    }
    EXPECT_EQ(traitees, c.traitees) << c.nom;
  }
}
