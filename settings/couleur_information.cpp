/*
 * App slots for the colour swatches and the information dialog: one opens a colour picker for a
 * swatch and writes the choice back; the others show the information dialog and close it when its
 * Ok button is clicked.
 */
#include <QPointer>
#include <QPushButton>

#include "app/app.h"
#include "settings/dialogue_information.h"
#include "settings/pastille_couleur.h"
#include "settings/selecteur_couleur.h"

void App::choix_couleur(QPushButton* ref_bouton) {
  // QPointer turns null if the swatch is destroyed during the picker, which the check after
  // demander relies on.
  const QPointer<PastilleCouleur> pastille = qobject_cast<PastilleCouleur*>(ref_bouton);
  if (!pastille) return;
  SelecteurCouleur pick_color(pastille->couleur(),
                              options_toplevel ? static_cast<QWidget*>(options_toplevel.data()) : this);
  const std::optional<QString> couleur_selectionnee = pick_color.demander();
  // The swatch may have gone with its dialog while the picker was open.
  if (couleur_selectionnee && pastille) pastille->set_couleur(*couleur_selectionnee);
}

void App::toplevel_information() {
  auto* dialogue = new DialogueInformation(*this);
  information_toplevel = dialogue;
  connect(dialogue->btn_ok_info, &QPushButton::clicked, this, &App::fermer_information_toplevel);
  dialogue->show();
  dialogue->raise();
}

void App::fermer_information_toplevel() {
  if (!information_toplevel) return;
  information_toplevel->hide();
  // Deletion is deferred so the dialog is not destroyed inside the clicked signal of its own
  // button.
  information_toplevel->deleteLater();
}
