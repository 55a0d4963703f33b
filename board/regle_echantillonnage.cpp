#include "board/regle_echantillonnage.h"

#include <limits>

namespace {

// Board times are any 64-bit numbers: their differences saturate instead of wrapping.
int64_t ecart(int64_t a, int64_t b) {
  int64_t resultat = 0;
  if (!__builtin_sub_overflow(a, b, &resultat)) return resultat;
  return a > b ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t somme(int64_t a, int64_t b) {
  int64_t resultat = 0;
  if (!__builtin_add_overflow(a, b, &resultat)) return resultat;
  return std::numeric_limits<int64_t>::max();
}

}  // namespace

EffetLigne appliquer_regle(EtatEnregistrement& etat, int64_t mesure_date) {
  EffetLigne effet;
  // Origin: the first line handled while recording with none set.
  if (etat.enregistrement && etat.mesure_date_init == -1) {
    etat.mesure_date_init = mesure_date;
    etat.mesure_date_precedent = mesure_date;
  }
  // Time limit, against the elapsed time of the previous line handled while recording.
  if (etat.date >= etat.duree_totale) {
    if (etat.valeur_duree_saisie == 0) {
      etat.duree_totale = somme(etat.duree_totale, 300);
    } else if (etat.enregistrement) {
      etat.enregistrement = false;
      effet.arret_automatique = true;
    }
  }
  if (!etat.enregistrement) return effet;
  const int64_t gap = ecart(mesure_date, etat.mesure_date_precedent);
  etat.date = ecart(mesure_date, etat.mesure_date_init);
  effet.date = etat.date;
  effet.horloge = true;
  if (gap >= etat.delta_t || gap == 0) {
    etat.mesure_date_precedent = mesure_date;
    effet.stockee = true;
    effet.point = Point::montre;
  } else {
    effet.point = Point::cache;
  }
  return effet;
}
