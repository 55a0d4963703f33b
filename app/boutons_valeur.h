#pragma once
// The look of the probe value buttons: text and border in one colour, which the curve
// toggles read back ("#B2B2B2" while the curve is hidden).
#include <QString>

class QPushButton;

// The grey of a hidden curve's button.
inline const QString couleur_courbe_masquee = QStringLiteral("#B2B2B2");

// Text and border colour of a value button, exactly as last set.
QString couleur_bouton_valeur(const QPushButton* bouton);
// Gives the button's text and border the colour `couleur` ("#rrggbb").
void colorer_bouton_valeur(QPushButton* bouton, const QString& couleur);
