#pragma once
// Key filter of the interval and duration fields: an edit goes through only when the
// text it would leave is empty or digits only; otherwise it is refused as a whole,
// typed or pasted, without a message.
#include <QValidator>

class QLineEdit;

class FiltreChiffresSaisie : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& texte, int& position) const override;
};

// Replaces the text of a filtered field from the program; the filter applies too, so
// a refused text leaves the field as it was. True when the text was taken.
bool remplacer_texte_filtre(QLineEdit* champ, const QString& texte);
