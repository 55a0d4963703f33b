#pragma once
// The colour picker of the settings dialog, over QColorDialog: starts from a colour,
// answers "#rrggbb" or nothing when closed without a choice.
#include <QColorDialog>
#include <functional>
#include <optional>

class SelecteurCouleur : public QColorDialog {
  Q_OBJECT
 public:
  SelecteurCouleur(const QString& couleur_initiale, QWidget* parent);

  // Modal until the user confirms or closes it.
  std::optional<QString> demander();

  // Tests answer the picker through this hook instead of a nested event loop: when
  // set, it is called with the configured picker and its answer is taken.
  static std::function<std::optional<QString>(SelecteurCouleur&)> intercepteur;
};
