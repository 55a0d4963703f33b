/*
 * Cuts the bytes received from the board into lines. ajouter appends them, and when the bytes
 * after the last line feed pass taille_max it cuts them off and sets rejet_, so that everything up
 * to the next line feed is skipped. ligne then hands out complete lines starting at debut_, and
 * derniere_ligne drains them all, keeping only the newest.
 */
#include "board/tampon_lignes.h"

#include <algorithm>
#include <cstring>

#include "board/regles_ligne.h"

void TamponLignes::ajouter(const char* octets, qsizetype taille) {
  if (taille <= 0) return;
  if (rejet_) {
    const void* fin = std::memchr(octets, '\n', static_cast<size_t>(taille));
    if (!fin) return;
    const qsizetype n = static_cast<const char*>(fin) - octets + 1;
    rejet_ = false;
    donnees_.append('\n');  // the dropped line comes out blank
    octets += n;
    taille -= n;
  }
  donnees_.append(octets, taille);
  const qsizetype dernier_saut = donnees_.lastIndexOf('\n');
  // debut_ wins when the last line feed belongs to a line already taken.
  const qsizetype debut_queue = std::max(debut_, dernier_saut + 1);
  if (donnees_.size() - debut_queue > taille_max) {
    donnees_.truncate(debut_queue);
    rejet_ = true;
  }
}

std::optional<QByteArray> TamponLignes::ligne() {
  const qsizetype fin = donnees_.indexOf('\n', debut_);
  if (fin < 0) return std::nullopt;
  QByteArray resultat = donnees_.mid(debut_, fin + 1 - debut_);
  debut_ = fin + 1;
  compacter();
  // A long line that arrives whole in one chunk, line feed included, gets past the tail check in
  // ajouter, so it is blanked here.
  if (resultat.size() - 1 > taille_max) return QByteArray("\n");
  return resultat;
}

std::optional<QByteArray> TamponLignes::derniere_ligne() {
  while (std::optional<QByteArray> suivante = ligne()) derniere_ = std::move(*suivante);
  if (ligne_partielle() || derniere_.isEmpty()) return std::nullopt;
  QByteArray resultat = std::move(derniere_);
  derniere_.clear();
  if (decouper_champs(std::string_view(resultat.constData(), resultat.size())).empty()) return std::nullopt;
  return resultat;
}

void TamponLignes::compacter() {
  if (debut_ >= donnees_.size()) {
    donnees_.clear();
    debut_ = 0;
  } else if (debut_ > 65536) {
    donnees_.remove(0, debut_);
    debut_ = 0;
  }
}
