// The probe value buttons: built once after the greeting; with two or three probes a
// click hides or shows the probe's curve.
#include "app/boutons_valeur.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

#include "app/app.h"
#include "board/regles_ligne.h"
#include "widgets/grille.h"
#include "widgets/polices.h"
#include "widgets/tooltip.h"

namespace {

// The colours are stored as properties on each button. This lets the style sheet be rebuilt from
// them, and lets the toggle read the current colour back without a separate table.
const char* const propriete_texte = "calvimo_couleur_texte";
const char* const propriete_bordure = "calvimo_couleur_bordure";
const char* const propriete_survol = "calvimo_couleur_survol";

// Rebuilds the whole style sheet from the three properties. A colour change shows only after this
// runs.
void appliquer_style(QPushButton* bouton) {
  bouton->setStyleSheet(QStringLiteral("QPushButton { background-color: white; color: %1; border: 3px solid %2;"
                                       " border-radius: 3px; padding: 0px; }"
                                       "QPushButton:hover { background-color: %3; }")
                            .arg(bouton->property(propriete_texte).toString(),
                                 bouton->property(propriete_bordure).toString(),
                                 bouton->property(propriete_survol).toString()));
}

// The properties are set before appliquer_style, because the style reads them. NoFocus keeps a
// click from taking keyboard focus.
QPushButton* bouton_valeur(QWidget* parent, const QString& nom, const QString& texte, int taille_police,
                           const QString& couleur_texte, const QString& couleur_bordure, const QString& survol) {
  auto* bouton = new QPushButton(texte, parent);
  bouton->setObjectName(nom);
  bouton->setFont(police(FamillePolice::boutons_valeur, taille_police, true));
  bouton->setFocusPolicy(Qt::NoFocus);
  bouton->setProperty(propriete_texte, couleur_texte);
  bouton->setProperty(propriete_bordure, couleur_bordure);
  bouton->setProperty(propriete_survol, survol);
  appliquer_style(bouton);
  return bouton;
}

// Reuses the frame's grid if it already has one. Otherwise it creates one with no margins or
// spacing, anchored top-left.
QGridLayout* grille_temperatures(QFrame* cadre) {
  if (auto* grille = qobject_cast<QGridLayout*>(cadre->layout())) return grille;
  auto* grille = new QGridLayout(cadre);
  grille->setContentsMargins(0, 0, 0, 0);
  grille->setSpacing(0);
  grille->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  return grille;
}

// A null button, meaning an absent probe, is ignored. Example: a button showing "#f43d50" turns
// "#B2B2B2" and the flag becomes false. A second click restores "#f43d50" and sets the flag to
// true.
void basculer(App* a, QPushButton* bouton, bool& affichage, const QString& couleur_courbe) {
  if (!bouton) return;
  // The look decides, not the flag.
  if (couleur_bouton_valeur(bouton) != couleur_courbe_masquee) {
    colorer_bouton_valeur(bouton, couleur_courbe_masquee);
    affichage = false;
  } else {
    colorer_bouton_valeur(bouton, couleur_courbe);
    affichage = true;
  }
  // `enregistrement` is read under the lock because it is guarded by verrou_mesures.
  bool enregistrement = false;
  {
    std::lock_guard<std::mutex> garde(a->verrou_mesures);
    enregistrement = a->enregistrement;
  }
  // While recording, the next stored sample's redraw shows the change.
  if (!enregistrement) a->mise_a_jour_graphique();
}

}  // namespace

// Returns the text colour, which colorer_bouton_valeur keeps equal to the border colour.
QString couleur_bouton_valeur(const QPushButton* bouton) {
  return bouton->property(propriete_texte).toString();
}

// Only the text and border change; the hover colour stays as built.
void colorer_bouton_valeur(QPushButton* bouton, const QString& couleur) {
  bouton->setProperty(propriete_texte, couleur);
  bouton->setProperty(propriete_bordure, couleur);
  appliquer_style(bouton);
}

void App::afficher_cadre_temperature() {
  // A non-null first button means the buttons are already built. The call also does nothing until
  // the frame exists.
  if (!frame_temperatures || valeur_mesure_1) return;  // built once
  QGridLayout* grille = grille_temperatures(frame_temperatures);
  const QString survol = QStringLiteral("#F0F0F0");
  const QString bulle = QStringLiteral("Afficher / Masquer la courbe");
  const auto texte = [this](int sonde) { return texte_valeur_attente(nbr_calvimo, sonde); };

  // With a single probe, the button uses black text, an orange border and a larger font, and it
  // gets no toggle.
  if (nbr_calvimo == 1) {
    valeur_mesure_1 = bouton_valeur(frame_temperatures, QStringLiteral("valeur_mesure_1"), texte(1), 36,
                                    QStringLiteral("black"), QStringLiteral("#ED7D31"), QStringLiteral("white"));
    valeur_mesure_1->setFixedSize(250, 60);
    placer_grille(grille, valeur_mesure_1, 0, 0, {58, 58, 10, 10});
  } else if (nbr_calvimo == 2) {
    valeur_mesure_1 = bouton_valeur(frame_temperatures, QStringLiteral("valeur_mesure_1"), texte(1), 28,
                                    couleur_courbe1, couleur_courbe1, survol);
    valeur_mesure_2 = bouton_valeur(frame_temperatures, QStringLiteral("valeur_mesure_2"), texte(2), 28,
                                    couleur_courbe2, couleur_courbe2, survol);
    valeur_mesure_1->setFixedSize(220, 46);
    valeur_mesure_2->setFixedSize(220, 46);
    placer_grille(grille, valeur_mesure_1, 0, 0, {73, 73, 0, 0});
    placer_grille(grille, valeur_mesure_2, 1, 0, {73, 73, 5, 0});
  } else if (nbr_calvimo == 3) {
    valeur_mesure_1 = bouton_valeur(frame_temperatures, QStringLiteral("valeur_mesure_1"), texte(1), 26,
                                    couleur_courbe1, couleur_courbe1, survol);
    valeur_mesure_2 = bouton_valeur(frame_temperatures, QStringLiteral("valeur_mesure_2"), texte(2), 26,
                                    couleur_courbe2, couleur_courbe2, survol);
    valeur_mesure_3 = bouton_valeur(frame_temperatures, QStringLiteral("valeur_mesure_3"), texte(3), 26,
                                    couleur_courbe3, couleur_courbe3, survol);
    // Probes 1 and 2 side by side in two columns of equal width, probe 3 below both.
    for (QPushButton* b : {valeur_mesure_1, valeur_mesure_2}) {
      b->setMinimumWidth(140);
      b->setFixedHeight(46);
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    valeur_mesure_3->setFixedSize(180, 46);
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 1);
    placer_grille(grille, valeur_mesure_1, 0, 0, {0, 6, 0, 0});
    placer_grille(grille, valeur_mesure_2, 0, 1, {0, 6, 0, 0});
    // Spans one row and both columns, centred horizontally.
    placer_grille(grille, valeur_mesure_3, 1, 0, {95, 95, 6, 0}, Qt::AlignHCenter, 1, 2);
  } else {
    // Any other probe count builds nothing. Because valeur_mesure_1 stays null, a later call tries
    // again.
    return;
  }
  if (nbr_calvimo >= 2) {
    QPushButton* boutons[3] = {valeur_mesure_1, valeur_mesure_2, valeur_mesure_3};
    // The member pointers are indexed like the buttons. The loop stops at nbr_calvimo, so with two
    // probes the null third entry is never used.
    void (App::*bascules[3])() = {&App::afficher_masquer_courbe_1, &App::afficher_masquer_courbe_2,
                                  &App::afficher_masquer_courbe_3};
    for (int i = 0; i < nbr_calvimo; ++i) {
      connect(boutons[i], &QPushButton::clicked, this, bascules[i]);
      new Tooltip(boutons[i], bulle);
    }
  }
}

// Each toggle passes its own button, flag and curve colour.
void App::afficher_masquer_courbe_1() {
  basculer(this, valeur_mesure_1, affichage_courbe1, couleur_courbe1);
}
void App::afficher_masquer_courbe_2() {
  basculer(this, valeur_mesure_2, affichage_courbe2, couleur_courbe2);
}
void App::afficher_masquer_courbe_3() {
  basculer(this, valeur_mesure_3, affichage_courbe3, couleur_courbe3);
}
