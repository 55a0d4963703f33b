#pragma once
// A colour swatch: a button without text whose face and hover colours are the one
// colour it stands for, the pending value of a colour setting while the settings
// dialog is open.
#include <QPushButton>
#include <QString>

class PastilleCouleur : public QPushButton {
  Q_OBJECT
 public:
  PastilleCouleur(const QString& couleur, QWidget* parent = nullptr);

  // The colour shown, as it was given ("#rrggbb").
  QString couleur() const { return couleur_; }
  // Sets the face and the hover colour.
  void set_couleur(const QString& couleur);

 private:
  QString couleur_;
};
