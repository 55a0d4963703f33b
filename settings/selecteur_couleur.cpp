/*
 * Builds the settings dialog's colour picker on Qt's non-native QColorDialog, styled like the
 * program's other buttons, and asks it for a colour. The constructor fixes the start colour, the
 * title, and the topmost and application-modal flags; demander() then runs it or hands it to the
 * hook.
 */
#include "settings/selecteur_couleur.h"

#include <QAbstractButton>
#include <QDialogButtonBox>

#include "settings/habillage_dialogue.h"

// Empty until a test sets it; while it is empty, demander() runs the real dialog's own event loop.
std::function<std::optional<QString>(SelecteurCouleur&)> SelecteurCouleur::intercepteur;

SelecteurCouleur::SelecteurCouleur(const QString& couleur_initiale, QWidget* parent) : QColorDialog(parent) {
  // Qt's own dialog, so that it takes the program's look on every system.
  setOption(QColorDialog::DontUseNativeDialog);
  setCurrentColor(QColor(couleur_initiale));
  setWindowTitle(QStringLiteral("Choisir une couleur..."));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowModality(Qt::ApplicationModal);
  setStyleSheet(QStringLiteral("SelecteurCouleur { border-radius: 8px; }"
                               "SelecteurCouleur QPushButton { %1 color: white; background: #00b0f0; border: none;"
                               " border-radius: 6px; padding: 2px 12px; min-height: 28px; }"
                               "SelecteurCouleur QPushButton:hover { background: #0091C4; }")
                    .arg(css_police_toplevel_bold()));
  // Plain captions on the blue faces, like every other button of the program.
  if (auto* boutons = findChild<QDialogButtonBox*>())
    for (QAbstractButton* bouton : boutons->buttons()) bouton->setIcon(QIcon());
  poser_icone_differee(this);
}

std::optional<QString> SelecteurCouleur::demander() {
  if (intercepteur) return intercepteur(*this);
  raise();
  if (exec() != QDialog::Accepted) return std::nullopt;
  // QColor::name() gives the "#rrggbb" form, with no alpha.
  return selectedColor().name();
}
