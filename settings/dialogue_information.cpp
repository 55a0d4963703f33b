/*
 * Builds the information dialog: a logo header, a read-only text box holding texte_information,
 * and an Ok button, in one three-row grid inside a fixed-size window. The dialog does not close
 * itself; App connects btn_ok_info to its own closing slot. eventFilter on the text's viewport
 * works with the read-only and no-interaction settings so that the mouse places no caret and
 * selects nothing.
 */
#include "settings/dialogue_information.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

#include "app/app.h"
#include "settings/habillage_dialogue.h"
#include "widgets/grille.h"
#include "widgets/placement.h"

namespace {
constexpr int largeur_dialogue = 600;
constexpr int hauteur_dialogue = 330;
}  // namespace

QString DialogueInformation::texte_information() {
  return QStringLiteral(
      "Lors d'une utilisation avec plusieurs calvimos, les mesures sont transmises toutes les 2 secondes. \n\n"
      "Par conséquent, la durée à choisir entre deux mesures est obligatoirement un multiple de 2.");
}

// Parented to the App window and kept above it; the application modality set below blocks the rest
// of the program while the dialog is shown.
DialogueInformation::DialogueInformation(App& a) : QDialog(&a, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  preparer_fenetre_dialogue(this, QStringLiteral("DialogueInformation"), largeur_dialogue, hauteur_dialogue);
  setStyleSheet(QStringLiteral("DialogueInformation { background: #efefef; }"
                               "QTextEdit { %1 background: #dbdbdb; color: black; border: none;"
                               " border-radius: 6px; }"
                               "QPushButton { %2 color: white; background: #00b0f0; border: none; border-radius: 6px;"
                               " min-height: 28px; }"
                               "QPushButton:hover { background: #0091C4; }")
                    .arg(css_police_toplevel(), css_police_toplevel_bold()));
  setWindowModality(Qt::ApplicationModal);

  auto* grille = new QGridLayout(this);
  grille->setContentsMargins(0, 0, 0, 0);
  grille->setSpacing(0);

  titre_logo_info =
      creer_entete_logo(this, QStringLiteral("titre_logo_info"), a.logo_info, QStringLiteral(" Information"));
  placer_grille(grille, titre_logo_info, 0, 0, {20, 20, 15, 5}, Qt::AlignLeft | Qt::AlignTop);

  message_info = new QTextEdit(this);
  message_info->setObjectName(QStringLiteral("message_info"));
  message_info->setFixedSize(540, 150);
  message_info->setLineWrapMode(QTextEdit::WidgetWidth);
  message_info->setWordWrapMode(QTextOption::WordWrap);
  message_info->setContextMenuPolicy(Qt::NoContextMenu);
  message_info->document()->setDocumentMargin(2);
  // A text to read: no typing, and a click neither focuses nor selects.
  message_info->setReadOnly(true);
  message_info->setTextInteractionFlags(Qt::NoTextInteraction);
  message_info->setFocusPolicy(Qt::NoFocus);
  // The filter goes on the viewport, not on the QTextEdit, because the viewport is the widget that
  // receives the mouse presses.
  message_info->viewport()->installEventFilter(this);
  // insertPlainText leaves the cursor at the end of the text; moving it back to the start
  // afterwards keeps the view scrolled to the top.
  message_info->moveCursor(QTextCursor::Start);
  message_info->insertPlainText(texte_information());
  message_info->moveCursor(QTextCursor::Start);
  placer_grille(grille, message_info, 1, 0, {30, 30, 20, 20}, Qt::AlignCenter);

  btn_ok_info = new QPushButton(QStringLiteral("Ok"), this);
  btn_ok_info->setObjectName(QStringLiteral("btn_ok_info"));
  btn_ok_info->setFixedWidth(75);
  btn_ok_info->setAutoDefault(false);
  btn_ok_info->setCursor(Qt::PointingHandCursor);
  placer_grille(grille, btn_ok_info, 2, 0, {60, 60, 0, 20}, Qt::AlignRight | Qt::AlignVCenter);
  // The empty fourth row takes any extra height, so the three used rows stay packed at the top.
  grille->setRowStretch(3, 1);
}

bool DialogueInformation::eventFilter(QObject* objet, QEvent* evenement) {
  // Only left-button presses and double-clicks are swallowed by returning true; other buttons and
  // all other events go on to the base filter.
  if (objet == message_info->viewport() &&
      (evenement->type() == QEvent::MouseButtonPress || evenement->type() == QEvent::MouseButtonDblClick) &&
      static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton)
    return true;
  return QDialog::eventFilter(objet, evenement);
}
