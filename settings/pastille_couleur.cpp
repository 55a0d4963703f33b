/*
 * Keeps a swatch's colour string and paints it with a style sheet for both the normal and the
 * hover state.
 */
#include "settings/pastille_couleur.h"

PastilleCouleur::PastilleCouleur(const QString& couleur, QWidget* parent) : QPushButton(parent) {
  // Not auto-default, so Return in the dialog does not press a swatch.
  setAutoDefault(false);
  setCursor(Qt::PointingHandCursor);
  set_couleur(couleur);
}

void PastilleCouleur::set_couleur(const QString& couleur) {
  couleur_ = couleur;
  setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px solid #979da2; border-radius: 6px; }"
                               "QPushButton:hover { background: %1; }")
                    .arg(couleur));
}
