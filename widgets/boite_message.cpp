#include "widgets/boite_message.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "widgets/placement.h"
#include "widgets/polices.h"

std::function<std::optional<QString>(BoiteMessage&)> BoiteMessage::intercepteur;

namespace {

struct Reglage {
  bool question;
  int largeur;
  int retour_ligne;
  QStringList boutons;  // first one is right-most
  int largeur_bouton;   // 0: the style's default width
};

Reglage reglage(FamilleBoite famille) {
  switch (famille) {
    case FamilleBoite::question:
      return {true, 400, 400, {QStringLiteral("Non"), QStringLiteral("Oui")}, 50};
    case FamilleBoite::fenetre_principale:
      return {false, 450, 450, {QStringLiteral("Ok")}, 50};
    case FamilleBoite::dialogue_options:
      break;
  }
  return {false, 450, 400, {QStringLiteral("OK")}, 0};
}

// Width of the widest line of `message`, at most `retour_ligne`.
int largeur_texte(const QFont& police, const QString& message, int retour_ligne) {
  const QFontMetricsF mesure(police);
  qreal plus_large = 0;
  for (const QString& ligne : message.split(QLatin1Char('\n')))
    plus_large = std::max(plus_large, mesure.horizontalAdvance(ligne));
  return std::min(retour_ligne, static_cast<int>(std::ceil(plus_large)));
}

}  // namespace

BoiteMessage::BoiteMessage(QWidget* master, FamilleBoite famille, const QString& titre, const QString& message,
                           int marge_laterale)
    : QDialog(master), famille_(famille), marge_(marge_laterale) {
  const Reglage r = reglage(famille);
  retour_ligne_ = r.retour_ligne;
  setWindowTitle(titre);
  setModal(true);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("BoiteMessage"));
  const QString police_boite = css_police(FamillePolice::boite_message, 16, true);
  setStyleSheet(QStringLiteral("#BoiteMessage { background: white; border-radius: 5px; }"
                               "QLabel { %1 color: black; }"
                               "QPushButton { %1 color: white; background: #3a7ebf;"
                               " border: none; border-radius: 6px; padding: 4px 8px; }"
                               "QPushButton:hover { background: #325882; }"
                               // The focus ring takes its room from the padding: same size.
                               "QPushButton:focus { border: 2px solid black; padding: 2px 6px; }")
                    .arg(police_boite));

  auto* principal = new QVBoxLayout(this);
  auto* ligne = new QHBoxLayout;
  auto* icone = new QLabel(this);
  const QStyle::StandardPixmap pixmap = r.question ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxWarning;
  icone->setPixmap(style()->standardIcon(pixmap).pixmap(48, 48));
  icone->setAlignment(Qt::AlignTop);
  ligne->addWidget(icone);
  texte_ = new QLabel(message, this);
  texte_->setWordWrap(true);
  texte_->ensurePolished();
  // The wrap length is the width of the text itself: a line narrower than it stays whole,
  // a wider one breaks there. The side space and the icon come beside it.
  texte_->setContentsMargins(marge_, 0, marge_, 0);
  texte_->setFixedWidth(largeur_texte(texte_->font(), message, retour_ligne_) + 2 * marge_);
  ligne->addWidget(texte_);
  ligne->addStretch(1);
  principal->addLayout(ligne);

  auto* rangee = new QHBoxLayout;
  rangee->addStretch(1);
  // Captions are given first-to-last and stand right-to-left.
  for (int i = r.boutons.size() - 1; i >= 0; --i) {
    auto* bouton = new QPushButton(r.boutons[i], this);
    if (r.largeur_bouton > 0) bouton->setMinimumWidth(r.largeur_bouton);
    // Return presses the button that has the focus, as Space does.
    bouton->setAutoDefault(true);
    const QString legende = r.boutons[i];
    connect(bouton, &QPushButton::clicked, this, [this, legende] {
      reponse_ = legende;
      accept();
    });
    rangee->addWidget(bouton);
  }
  for (int i = 0; i < r.boutons.size(); ++i)
    boutons_.append(qobject_cast<QPushButton*>(rangee->itemAt(rangee->count() - 1 - i)->widget()));
  principal->addLayout(rangee);
  // The family's width, or more when the message with its side space and icon needs it.
  setFixedWidth(std::max(r.largeur, principal->minimumSize().width()));
}

QString BoiteMessage::message() const {
  return texte_->text();
}

std::optional<QString> BoiteMessage::attendre_reponse() {
  reponse_.reset();
  if (intercepteur) {
    reponse_ = intercepteur(*this);
    return reponse_;
  }
  exec();
  return reponse_;
}

void BoiteMessage::showEvent(QShowEvent* evenement) {
  // Centred here, at its final size and by its client area. Qt's own placement guesses the
  // frame from the other windows (10 by 40 pixels when none has one) and moves the box by
  // that guess: above and left of the middle, with or without a window manager.
  if (!evenement->spontaneous() && parentWidget()) centrer_boite(this, parentWidget()->window());
  QDialog::showEvent(evenement);
  // The keyboard starts on the first button, the safe answer of a question ("Non").
  if (!evenement->spontaneous() && !boutons_.isEmpty()) {
    boutons_.front()->setDefault(true);
    boutons_.front()->setFocus(Qt::OtherFocusReason);
  }
}

void BoiteMessage::montrer() {
  setAttribute(Qt::WA_DeleteOnClose, true);
  if (intercepteur) {
    intercepteur(*this);
    deleteLater();
    return;
  }
  show();
  raise();
  activateWindow();
}
