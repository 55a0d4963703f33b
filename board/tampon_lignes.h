#pragma once
// Bytes received from the board, cut into lines at their line feeds. A line that grows
// past `taille_max` bytes without a line feed is dropped, so memory stays bounded.
#include <QByteArray>
#include <optional>

class TamponLignes {
 public:
  static constexpr qsizetype taille_max = 4096;

  void ajouter(const char* octets, qsizetype taille);
  void ajouter(const QByteArray& octets) { ajouter(octets.constData(), octets.size()); }

  // Next complete line, line feed included; an over-long line comes out blank ("\n").
  // Nothing while no complete line waits.
  std::optional<QByteArray> ligne();

  // The reading loop's rule: of the lines received together only the newest counts.
  // Takes every complete line; once no partial line waits, returns the newest one if it
  // holds any field. A group whose newest line is blank (or over-long) is dropped.
  std::optional<QByteArray> derniere_ligne();

  // Bytes waiting after the last line feed.
  bool ligne_partielle() const { return rejet_ || (donnees_.size() > debut_ && donnees_.back() != '\n'); }

 private:
  void compacter();
  QByteArray donnees_;
  qsizetype debut_ = 0;  // start of the first line not yet taken
  bool rejet_ = false;   // dropping the rest of an over-long line
  QByteArray derniere_;  // newest complete line of the current group
};
