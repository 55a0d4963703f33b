/*
 * Applies the digit rule of filtre_chiffres as a validator, and gives program code a setter that
 * runs the same test before setting any text.
 */
#include "settings/filtre_chiffres_saisie.h"

#include <QLineEdit>

#include "settings/regles_options.h"

QValidator::State FiltreChiffresSaisie::validate(QString& texte, int&) const {
  return filtre_chiffres(texte) ? Acceptable : Invalid;
}

bool remplacer_texte_filtre(QLineEdit* champ, const QString& texte) {
  QString copie = texte;
  int position = 0;
  if (const QValidator* filtre = champ->validator(); filtre && filtre->validate(copie, position) == QValidator::Invalid)
    return false;
  champ->setText(texte);
  return true;
}
