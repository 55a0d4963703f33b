/*
 * Parses one measurement line and formats each probe's value outside the lock. Then, under
 * d.verrou, it copies the run state into an EtatEnregistrement, lets appliquer_regle update it and
 * writes it back, appending the sample to the series when the rule stores it. The GUI receives the
 * texts and the effect only after the lock is released.
 */
#include "board/traitement_ligne.h"

#include "board/affichages_en_attente.h"
#include "board/regle_echantillonnage.h"
#include "board/regles_ligne.h"

bool traiter_ligne(DonneesAcquisition& d, int nbr_calvimo, const QByteArray& ligne, AffichagesEnAttente& affichages) {
  const std::optional<Mesure> mesure =
      lire_mesure(decouper_champs(std::string_view(ligne.constData(), ligne.size())), nbr_calvimo);
  if (!mesure) return false;

  std::array<QString, 3> textes;
  // textes holds three entries, so nbr_calvimo must stay between 1 and 3, the only counts
  // Salutation accepts.
  for (int i = 0; i < nbr_calvimo; ++i) textes[i] = texte_valeur(nbr_calvimo, i + 1, mesure->temperatures[i]);

  EffetLigne effet;
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> garde(d.verrou);
    EtatEnregistrement etat{
        d.enregistrement,      d.date,   d.mesure_date_init, d.mesure_date_precedent, d.duree_totale,
        d.valeur_duree_saisie, d.delta_t};
    effet = appliquer_regle(etat, mesure->date);
    generation = d.generation_enregistrement;
    d.enregistrement = etat.enregistrement;
    d.date = etat.date;
    d.mesure_date_init = etat.mesure_date_init;
    d.mesure_date_precedent = etat.mesure_date_precedent;
    d.duree_totale = etat.duree_totale;
    if (effet.stockee) {
      d.mesure_temperature1.push_back(mesure->temperatures[0]);
      if (nbr_calvimo >= 2) d.mesure_temperature2.push_back(mesure->temperatures[1]);
      if (nbr_calvimo >= 3) d.mesure_temperature3.push_back(mesure->temperatures[2]);
      d.mesure_temps.push_back(effet.date);
    }
  }
  affichages.publier(textes, nbr_calvimo, effet, generation);
  return true;
}
