#pragma once
// Handling one measurement line: read it, apply the sampling rule under the lock,
// append the stored sample, and hand what must be shown to the GUI thread.
#include <QByteArray>
#include <cstdint>
#include <mutex>
#include <vector>

class AffichagesEnAttente;

// The series and run state that one line reads or changes, all guarded by `verrou`.
struct DonneesAcquisition {
  std::mutex& verrou;
  bool& enregistrement;
  const uint64_t& generation_enregistrement;
  int64_t& date;
  int64_t& mesure_date_init;
  int64_t& mesure_date_precedent;
  int64_t& duree_totale;
  int64_t& valeur_duree_saisie;
  int& delta_t;
  std::vector<int64_t>& mesure_temps;
  std::vector<double>& mesure_temperature1;
  std::vector<double>& mesure_temperature2;
  std::vector<double>& mesure_temperature3;
};

// False when the line is ignored (too few fields, a field that is not a number).
bool traiter_ligne(DonneesAcquisition& donnees, int nbr_calvimo, const QByteArray& ligne,
                   AffichagesEnAttente& affichages);
