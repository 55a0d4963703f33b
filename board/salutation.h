#pragma once
// The board's greeting, read line by line: any lines, then "Ok", then the probe count.
#include <QByteArray>
#include <optional>

class Salutation {
 public:
  // Feeds one line as received (line feed included or not). Returns true once the
  // greeting is complete; the probe count is then in nbr_calvimo().
  bool lire_ligne(const QByteArray& ligne);
  bool terminee() const { return etat_ == Etat::terminee; }
  int nbr_calvimo() const { return nbr_calvimo_; }

 private:
  enum class Etat { attente_ok, attente_nombre, terminee };
  Etat etat_ = Etat::attente_ok;
  int nbr_calvimo_ = 0;
};
