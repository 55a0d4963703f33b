#pragma once
// What one measurement line does to a recording: the time origin, the time limit and
// the sampling rule. Pure: the caller holds the lock and shows the effects.
#include <cstdint>

struct EtatEnregistrement {
  bool enregistrement = false;        // a recording runs
  int64_t date = 0;                   // seconds since the origin of the last line handled while recording
  int64_t mesure_date_init = -1;      // board time of the origin, -1 while none is set
  int64_t mesure_date_precedent = 0;  // board time of the last stored sample
  int64_t duree_totale = 300;         // chart span; elapsed time at which a timed recording stops
  int64_t valeur_duree_saisie = 0;    // duration set by the user, 0 when none
  int delta_t = 1;                    // sampling interval, seconds
};

enum class Point { inchange, montre, cache };

struct EffetLigne {
  bool arret_automatique = false;  // the set duration was reached: the recording stopped
  bool stockee = false;            // the line's sample goes to the series at time `date`
  bool horloge = false;            // the clock shows `date`
  int64_t date = 0;
  Point point = Point::inchange;  // the red recording dot
};

// Applies the line of board time `mesure_date` to `etat` and says what to show.
EffetLigne appliquer_regle(EtatEnregistrement& etat, int64_t mesure_date);
