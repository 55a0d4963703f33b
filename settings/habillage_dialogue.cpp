/*
 * Builds the shared look of the dialogs: style-sheet font strings from css_police, a header
 * widget, and the window setup. preparer_fenetre_dialogue gathers the window steps, centring the
 * dialog and fixing its size before it starts the delayed icon. The icon is set by a single-shot
 * timer, so it lands after the toolkit has given the new window its own.
 */
#include "settings/habillage_dialogue.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "app/app.h"
#include "widgets/polices.h"

namespace {
constexpr int delai_icone_ms = 250;
}

QString css_police_toplevel() {
  return css_police(FamillePolice::dialogue, taille_police_toplevel);
}

QString css_police_toplevel_bold() {
  return css_police(FamillePolice::dialogue, taille_police_toplevel, true);
}

QWidget* creer_entete_logo(QWidget* parent, const QString& nom, const QPixmap& image, const QString& texte) {
  auto* entete = new QWidget(parent);
  entete->setObjectName(nom);
  // A plain QWidget paints its style-sheet background only with WA_StyledBackground; without it
  // the #efefef would not show.
  entete->setAttribute(Qt::WA_StyledBackground);
  // The selectors use the object name, so the grey and the header font reach only this header and
  // its own labels, not other labels under the same parent.
  entete->setStyleSheet(QStringLiteral("#%1, #%1 QLabel { background: #efefef; }"
                                       "#%1 QLabel { %2 color: black; }")
                            .arg(nom, css_police(FamillePolice::dialogue, taille_police_entete, true)));
  auto* ligne = new QHBoxLayout(entete);
  ligne->setContentsMargins(0, 0, 0, 0);
  ligne->setSpacing(0);
  auto* logo = new QLabel(entete);
  logo->setObjectName(QStringLiteral("image"));
  logo->setPixmap(image);
  auto* titre = new QLabel(texte, entete);
  titre->setObjectName(QStringLiteral("texte"));
  ligne->addWidget(logo);
  ligne->addWidget(titre);
  return entete;
}

void poser_icone_differee(QWidget* fenetre) {
  // The window is the timer's context, so the call is dropped if the window is deleted first and
  // the captured pointer is never used after that.
  QTimer::singleShot(delai_icone_ms, fenetre, [fenetre] {
    const QIcon icone(QStringLiteral("images/logo.ico"));
    // availableSizes is empty when the file cannot be read, and the window then keeps the icon it
    // already has.
    if (!icone.availableSizes().isEmpty()) fenetre->setWindowIcon(icone);
  });
}

void preparer_fenetre_dialogue(QDialog* dialogue, const QString& nom, int largeur, int hauteur) {
  dialogue->setObjectName(nom);
  dialogue->setAttribute(Qt::WA_DeleteOnClose);
  dialogue->setAttribute(Qt::WA_StyledBackground);
  dialogue->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  dialogue->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  dialogue->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  centrer_toplevel(dialogue, largeur, hauteur);
  dialogue->setWindowTitle(QStringLiteral("Calvimo"));
  dialogue->setFixedSize(largeur, hauteur);
  poser_icone_differee(dialogue);
}
