/*
 * Gathers what the reader thread has to show into one pending lot. `publier` merges texts and
 * effects into it under the lock, and calls the post callback only for the first publication since
 * the last `prendre`. `prendre` hands the lot over and empties it, so any number of lines cost a
 * single post until the GUI thread takes the batch.
 */
#include "board/affichages_en_attente.h"

void AffichagesEnAttente::publier(const std::array<QString, 3>& textes, int nbr_textes, const EffetLigne& effet,
                                  uint64_t generation) {
  bool a_poster = false;
  {
    std::lock_guard<std::mutex> garde(verrou_);
    for (int i = 0; i < nbr_textes && i < 3; ++i) lot_.textes[i] = textes[i];
    const bool pour_l_enregistrement = effet.point != Point::inchange || effet.horloge || effet.arret_automatique;
    // Only effects tied to a recording compare generations; texts and the redraw flag carry over.
    if (pour_l_enregistrement && generation != lot_.generation) {
      // A newer recording's effects: those of an older one will never show.
      lot_.point = Point::inchange;
      lot_.horloge.reset();
      lot_.arret_automatique = false;
      lot_.generation = generation;
    }
    if (effet.point != Point::inchange) lot_.point = effet.point;
    if (effet.horloge) lot_.horloge = effet.date;
    lot_.arret_automatique = lot_.arret_automatique || effet.arret_automatique;
    lot_.redessiner = lot_.redessiner || effet.stockee;
    if (!poste_) {
      poste_ = true;
      a_poster = true;
    }
  }
  // Posting outside the lock lets the callback reach `prendre` without blocking on the same mutex.
  if (a_poster && poster_) poster_();
}

AffichagesEnAttente::Lot AffichagesEnAttente::prendre() {
  std::lock_guard<std::mutex> garde(verrou_);
  Lot lot = std::move(lot_);
  lot_ = Lot{};
  poste_ = false;
  return lot;
}
