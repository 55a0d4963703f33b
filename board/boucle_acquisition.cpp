// The acquisition loop: for the life of the process, the newest line from the board is
// handled, its values shown, and its sample stored while a recording runs.
#include "app/app.h"
#include "app/horloge.h"
#include "board/lecteur_carte.h"
#include "board/traitement_ligne.h"
#include "widgets/canevas.h"

void App::lirePortSerie() {
  LecteurCarte* lecteur = LecteurCarte::courant();
  if (!lecteur) return;
  DonneesAcquisition donnees{
      verrou_mesures,        enregistrement,      generation_enregistrement, date,    mesure_date_init,
      mesure_date_precedent, duree_totale,        valeur_duree_saisie,       delta_t, mesure_temps,
      mesure_temperature1,   mesure_temperature2, mesure_temperature3};
  while (boucle_lecture_temperature) {
    const std::optional<QByteArray> ligne = lecteur->prendre_ligne();
    if (!ligne) {
      if (lecteur->liaison_rompue()) lecteur->liaison_perdue();
      return;
    }
    // A line that is not a measurement is ignored; the reading goes on.
    traiter_ligne(donnees, nbr_calvimo, *ligne, lecteur->affichages);
  }
}

void App::afficher_date(int64_t secondes) {
  if (canvas_deco && text_deco_date != -1) canvas_deco->set_text(text_deco_date, texte_horloge(secondes));
}
