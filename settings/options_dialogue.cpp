/*
 * Opens the settings dialog and wires it to App. The three bottom buttons go to defaults,
 * validation and closing, each swatch goes to the colour picker, and the exclamation button goes
 * to the information dialog. The dialog is kept in options_toplevel, which the handlers read back.
 */
#include <QPushButton>

#include "app/app.h"
#include "settings/dialogue_options.h"
#include "settings/pastille_couleur.h"

void App::toplevel_options() {
  auto* dialogue = new DialogueOptions(*this);
  options_toplevel = dialogue;

  connect(dialogue->btn_defaut_option, &QPushButton::clicked, this, &App::init_valeurs_defauts);
  connect(dialogue->btn_valider_option, &QPushButton::clicked, this, &App::valider_toplevel_options);
  connect(dialogue->btn_annuler_option, &QPushButton::clicked, this, &App::fermer_toplevel_options);
  // Each swatch hands itself to the picker, which starts from its colour.
  for (PastilleCouleur* pastille : {dialogue->btn_couleur_titre_graphique, dialogue->btn_couleur_legende1,
                                    dialogue->btn_couleur_legende2, dialogue->btn_couleur_legende3}) {
    // Swatches for probes that are not present are null and get no connection.
    if (pastille) connect(pastille, &QPushButton::clicked, this, [this, pastille] { choix_couleur(pastille); });
  }
  if (dialogue->btn_point_exclamation)
    connect(dialogue->btn_point_exclamation, &QPushButton::clicked, this, &App::toplevel_information);

  dialogue->show();
}
