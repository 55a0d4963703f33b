/*
 * Implements the App handlers behind the settings dialog's buttons. Validation reads the fields in
 * tab order and stores each setting as soon as it is read. At the first refused temperature or
 * size it marks that field, shows a warning and stops, so the dialog stays open and the settings
 * already stored keep their new values. Values shared with the measurement side are written under
 * verrou_mesures. Defaults only refill the widgets, and closing hides the dialog and then defers
 * its deletion.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <mutex>

#include "app/app.h"
#include "app/boutons_valeur.h"
#include "settings/dialogue_options.h"
#include "settings/filtre_chiffres_saisie.h"
#include "settings/pastille_couleur.h"
#include "settings/regles_options.h"
#include "widgets/boite_message.h"

namespace {

DialogueOptions* dialogue_ouvert(const QPointer<QDialog>& options_toplevel) {
  // data() is null once the dialog is deleted, and the cast also gives null for any other dialog
  // type. Every handler then returns without doing anything.
  return qobject_cast<DialogueOptions*>(options_toplevel.data());
}

// Error look and focus on the field, then the warning over the dialog; the answer is
// not waited for.
void refuser(QDialog* dialogue, const QString& message) {
  auto* boite =
      new BoiteMessage(dialogue, FamilleBoite::dialogue_options, QStringLiteral("Erreur de saisie !"), message);
  boite->montrer();
}

void marquer_et_focus(QWidget* champ) {
  DialogueOptions::aspect_erreur(champ);
  champ->setFocus(Qt::OtherFocusReason);
}

// Value button of a shown curve: text and border in the curve's colour.
void recolorer(QPushButton* bouton, const QString& couleur) {
  if (bouton) colorer_bouton_valeur(bouton, couleur);
}

}  // namespace

void App::valider_toplevel_options() {
  DialogueOptions* d = dialogue_ouvert(options_toplevel);
  if (!d) return;

  // Interval: worked out first, stored in one write, then shown back corrected so the
  // field is right even if a later check fails.
  const int intervalle = intervalle_corrige(d->saisie_dt->text(), nbr_calvimo);
  {
    std::lock_guard verrou(verrou_mesures);
    delta_t = intervalle;
  }
  // The corrected value replaces what was typed. For example, with two probes "3" is stored and
  // shown as 4.
  d->saisie_dt->clear();
  remplacer_texte_filtre(d->saisie_dt, QString::number(intervalle));

  // The unit is read before the duration so the factor matches it; 5 in minute(s) gives 300
  // seconds.
  unite_saisie = d->option_menu_unite->currentText();
  facteur_conversion = facteur_conversion_unite(unite_saisie);

  const std::optional<int64_t> duree = duree_en_secondes(d->saisie_duree->text(), facteur_conversion);
  {
    std::lock_guard verrou(verrou_mesures);
    // An empty or non-digit duration stores 0 as the entered value but leaves duree_totale as it
    // was.
    if (duree) {
      valeur_duree_saisie = *duree;
      duree_totale = *duree;
    } else {
      valeur_duree_saisie = 0;
    }
  }

  const QString texte_mini = d->saisie_temperature_mini->text();
  const QString texte_maxi = d->saisie_temperature_maxi->text();
  // Only the first fault found by verifier_temperatures is reported, in the order minimum,
  // maximum, then range.
  switch (const RefusTemperature refus = verifier_temperatures(texte_mini, texte_maxi)) {
    case RefusTemperature::mini_vide:
    case RefusTemperature::mini_invalide:
      marquer_et_focus(d->saisie_temperature_mini);
      refuser(d, message_refus(refus));
      return;
    case RefusTemperature::maxi_vide:
    case RefusTemperature::maxi_invalide:
      // The minimum passed, so any error mark left on it by an earlier refusal is cleared.
      DialogueOptions::aspect_normal(d->saisie_temperature_mini);
      marquer_et_focus(d->saisie_temperature_maxi);
      refuser(d, message_refus(refus));
      return;
    case RefusTemperature::plage:
      marquer_et_focus(d->saisie_temperature_mini);
      // A range fault marks both fields but puts the focus on the minimum.
      DialogueOptions::aspect_erreur(d->saisie_temperature_maxi);
      refuser(d, message_refus(refus));
      return;
    case RefusTemperature::aucun:
      break;
  }
  // Both fields passed; the settings keep the strings as typed, not the parsed numbers.
  DialogueOptions::aspect_normal(d->saisie_temperature_mini);
  DialogueOptions::aspect_normal(d->saisie_temperature_maxi);
  temperature_mini = texte_mini;
  temperature_maxi = texte_maxi;

  titre_graphique = d->saisie_titre->text();
  // The title text and colour are stored before the size is checked, so a bad size leaves them
  // already changed.
  couleur_titre_graphique = d->btn_couleur_titre_graphique->couleur();
  const std::optional<int> taille_titre = lire_taille(d->combobox_taille_police->currentText());
  if (!taille_titre) {
    marquer_et_focus(d->combobox_taille_police);
    refuser(d, message_taille_invalide());
    return;
  }
  DialogueOptions::aspect_normal(d->combobox_taille_police);
  taille_titre_graphique = *taille_titre;

  // With one probe the single value button keeps its own look.
  const bool plusieurs_sondes = nbr_calvimo >= 2;
  legende1 = d->saisie_legende1->text();
  couleur_courbe1 = d->btn_couleur_legende1->couleur();
  // The button is recoloured only while its curve is shown.
  if (plusieurs_sondes && affichage_courbe1) recolorer(valeur_mesure_1, couleur_courbe1);
  // The fields for probes 2 and 3 are used only for these counts; for other counts they are not
  // touched.
  if (nbr_calvimo == 2 || nbr_calvimo == 3) {
    legende2 = d->saisie_legende2->text();
    couleur_courbe2 = d->btn_couleur_legende2->couleur();
    if (affichage_courbe2) recolorer(valeur_mesure_2, couleur_courbe2);
  }
  if (nbr_calvimo == 3) {
    legende3 = d->saisie_legende3->text();
    couleur_courbe3 = d->btn_couleur_legende3->couleur();
    if (affichage_courbe3) recolorer(valeur_mesure_3, couleur_courbe3);
  }

  const std::optional<int> taille_legende_lue = lire_taille(d->combobox_taille_legende->currentText());
  if (!taille_legende_lue) {
    marquer_et_focus(d->combobox_taille_legende);
    refuser(d, message_taille_invalide());
    return;
  }
  DialogueOptions::aspect_normal(d->combobox_taille_legende);
  taille_legende = *taille_legende_lue;
  epaisseur_trait = d->slider->value();
  // croix takes the check box state as the string "on" or "off".
  croix = d->valeur_checkbox;

  bool en_cours;
  {
    std::lock_guard verrou(verrou_mesures);
    // enregistrement is read under the lock because the measurement side shares it.
    en_cours = enregistrement;
  }
  // While recording, the redraw after the next stored sample shows the new settings.
  if (!en_cours) {
    mise_a_jour_graphique();
    affiche_curseur_tooltip();
  }
  // Only a full pass reaches this point; each refusal above returns first and keeps the dialog
  // open.
  fermer_toplevel_options();
}

void App::init_valeurs_defauts() {
  DialogueOptions* d = dialogue_ouvert(options_toplevel);
  if (!d) return;
  d->saisie_dt->clear();
  // The default interval is 2 with three probes and 1 otherwise. With two probes the 1 becomes 2
  // on validation, through intervalle_corrige.
  remplacer_texte_filtre(d->saisie_dt, nbr_calvimo > 2 ? QStringLiteral("2") : QStringLiteral("1"));
  // An empty duration field stores 0 as the entered duration on validation.
  d->saisie_duree->clear();
  d->option_menu_unite->setCurrentText(unite_saisie_defaut);
  d->saisie_temperature_mini->setText(temperature_mini_defaut);
  d->saisie_temperature_maxi->setText(temperature_maxi_defaut);

  d->saisie_titre->setText(titre_graphique_defaut);
  d->btn_couleur_titre_graphique->set_couleur(couleur_titre_graphique_defaut);
  d->combobox_taille_police->setCurrentText(QString::number(taille_titre_graphique_defaut));

  d->saisie_legende1->clear();
  d->btn_couleur_legende1->set_couleur(couleur_courbe1_defaut);
  d->combobox_taille_legende->setCurrentText(QString::number(taille_legende_defaut));
  if (nbr_calvimo == 2 || nbr_calvimo == 3) {
    d->saisie_legende2->clear();
    d->btn_couleur_legende2->set_couleur(couleur_courbe2_defaut);
  }
  if (nbr_calvimo == 3) {
    d->saisie_legende3->clear();
    d->btn_couleur_legende3->set_couleur(couleur_courbe3_defaut);
  }

  // regler_epaisseur moves the slider and its tip without calling slider_event.
  d->regler_epaisseur(epaisseur_trait_defaut);
  d->regler_valeur_checkbox(croix_defaut);
}

void App::fermer_toplevel_options() {
  // Nothing to do when no dialog is open or it has already been deleted.
  if (!options_toplevel) return;
  // Hidden at once, deleted once the click that asked for it has returned.
  options_toplevel->hide();
  options_toplevel->deleteLater();
}
