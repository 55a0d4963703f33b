// The recording buttons: start, stop, and clear after a confirmation.
#include "app/app.h"
#include "widgets/boite_message.h"
#include "widgets/canevas.h"
#include "widgets/mes_boutons.h"

namespace {

void montrer_etat(App* a, const QString& message) {
  a->message_etat_acquisition = message;
  if (a->canvas_deco && a->text_deco_gauche != -1) a->canvas_deco->set_text(a->text_deco_gauche, message);
}

}  // namespace

void App::acquisition() {
  {
    std::lock_guard<std::mutex> garde(verrou_mesures);
    enregistrement = true;
    ++generation_enregistrement;
  }
  btn_acquisition_actif->grid_remove();  // "Stop" beneath takes the clicks
  btn_effacer_actif->grid_remove();
  btn_exporter_actif->grid(1, 0, 2, 0);
  montrer_etat(this, QStringLiteral("Acquisition en cours..."));
}

void App::stop_enregistrement() {
  {
    std::lock_guard<std::mutex> garde(verrou_mesures);
    enregistrement = false;
    ++generation_enregistrement;
  }
  btn_acquisition_actif->grid(2, 0, 2, 0);
  btn_effacer_actif->grid(0, 0, 2, 0);
  btn_exporter_actif->grid(1, 0, 2, 0);
  montrer_etat(this, QStringLiteral("Acquisition arrêtée"));
  if (canvas_deco && btn_rouge != -1) canvas_deco->set_hidden(btn_rouge, true);
  affiche_curseur_tooltip();
}

void App::effacer_mesures() {
  // Asked without the lock: the reader goes on while the box is up.
  BoiteMessage boite(this, FamilleBoite::question, QStringLiteral("Calvimo"),
                     QStringLiteral("Êtes-vous sûrs de vouloir tout effacer ?"), 20);
  if (boite.attendre_reponse() != QStringLiteral("Oui")) return;
  {
    std::lock_guard<std::mutex> garde(verrou_mesures);
    // New empty lists: the memory of a long recording goes back.
    std::vector<double>().swap(mesure_temperature1);
    std::vector<double>().swap(mesure_temperature2);
    std::vector<double>().swap(mesure_temperature3);
    std::vector<int64_t>().swap(mesure_temps);
    date = 0;
    mesure_date_init = -1;
    mesure_date_precedent = 0;
    ++generation_series;
  }
  afficher_date(0);
  btn_effacer_actif->grid_remove();
  btn_exporter_actif->grid_remove();
  mise_a_jour_graphique();
}
