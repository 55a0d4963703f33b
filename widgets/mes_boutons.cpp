#include "widgets/mes_boutons.h"

#include <QFrame>
#include <QGridLayout>

#include "widgets/grille.h"
#include "widgets/polices.h"

Mes_Boutons::Mes_Boutons(QWidget* master, const QString& text_, const QPixmap& image_, int row_, int col_,
                         std::function<void()> command_, const QString& text_color_)
    : QToolButton(master),
      text(text_),
      row(row_),
      column(col_),
      command(std::move(command_)),
      text_color(text_color_),
      image(image_) {
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setIcon(QIcon(image));
  setIconSize(image.size());
  setText(text);
  setCursor(Qt::PointingHandCursor);
  // Driven by the pointer only: a look covered in its cell must never be pressed from
  // the keyboard.
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  setFont(police(FamillePolice::tableau_de_bord, 16, true));
  // No fill of its own and no hover colour: it paints its master's background, so the
  // buttons it covers in the same cell do not show through.
  const QString fond = master->palette().color(QPalette::Window).name();
  setStyleSheet(
      QStringLiteral("QToolButton { background: %2; border: none; border-radius: 0px; padding: 0px; color: %1; }"
                     "QToolButton:disabled { color: #525252; }")
          .arg(text_color, fond));
  connect(this, &QToolButton::clicked, this, [this] {
    if (command) command();
  });
  // At least 140 wide, and never narrower than its caption: in a narrow window the
  // padding of the cells gives way instead.
  setMinimumWidth(std::max(140, sizeHint().width()));
  update();
  grid(20, 20, 2, 0);
}

void Mes_Boutons::grid(int padx_gauche, int padx_droite, int pady_haut, int pady_bas) {
  QWidget* maitre = cellule_de(this) == this ? parentWidget() : cellule_de(this)->parentWidget();
  auto* disposition = qobject_cast<QGridLayout*>(maitre->layout());
  placer_grille(disposition, this, row, column, {padx_gauche, padx_droite, pady_haut, pady_bas}, Qt::AlignCenter);
}

void Mes_Boutons::keyPressEvent(QKeyEvent* evenement) {
  QWidget::keyPressEvent(evenement);
}

void Mes_Boutons::keyReleaseEvent(QKeyEvent* evenement) {
  QWidget::keyReleaseEvent(evenement);
}

void Mes_Boutons::grid_remove() {
  retirer_grille(this);
}
