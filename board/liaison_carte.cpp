// The link with the board: finding and opening its port, the connection wait, the
// greeting, and the start of the acquisition loop. All of it runs on the reader thread;
// the dialogs are built and destroyed on the GUI thread.
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QTimer>
#include <algorithm>

#include "app/app.h"
#include "board/lecteur_carte.h"
#include "board/regle_port.h"
#include "board/salutation.h"
#include "widgets/mes_boutons.h"
#include "widgets/polices.h"

namespace {

// A dialog that only the program closes: Escape, and a window manager's close request,
// would otherwise leave the main window without its message (and, while no board is
// found, disabled behind a dialog that is gone).
class DialogueEtat : public QDialog {
 public:
  using QDialog::QDialog;
  void reject() override {}
};

// A borderless dialog raised over the main window, "#efefef" inside a 3-pixel ridge.
QDialog* dialogue_sans_bordure(App* a, const QString& nom) {
  auto* dialogue = new DialogueEtat(a, Qt::Dialog | Qt::FramelessWindowHint);
  dialogue->setObjectName(nom);
  dialogue->setAttribute(Qt::WA_DeleteOnClose);
  dialogue->setStyleSheet(QStringLiteral("QDialog#%1 { background-color: #efefef; }").arg(nom));
  auto* cadre = new QFrame(dialogue);
  cadre->setObjectName(QStringLiteral("cadre"));
  cadre->setStyleSheet(QStringLiteral("QFrame#cadre { background: transparent; border: 3px ridge #b5b5b5; }"));
  return dialogue;
}

// Fixes the dialog's size and centres it; the frame follows the whole dialog.
void dimensionner(QDialog* dialogue, int largeur, int hauteur) {
  centrer_toplevel(dialogue, largeur, hauteur);
  // The size is the dialog's own: its content neither grows nor shrinks it.
  dialogue->setFixedSize(dialogue->size());
  dialogue->findChild<QFrame*>(QStringLiteral("cadre"), Qt::FindDirectChildrenOnly)->setGeometry(dialogue->rect());
}

// A label showing a picture at the left of its text, with inner space around both.
QWidget* etiquette_image(QWidget* parent, const QString& nom, const QPixmap& image, const QString& texte, int marge_x,
                         int marge_y) {
  auto* etiquette = new QWidget(parent);
  etiquette->setObjectName(nom);
  auto* rangee = new QHBoxLayout(etiquette);
  rangee->setContentsMargins(marge_x, marge_y, marge_x, marge_y);
  rangee->setSpacing(0);
  auto* image_label = new QLabel(etiquette);
  image_label->setObjectName(QStringLiteral("image"));
  image_label->setPixmap(image);
  auto* texte_label = new QLabel(texte, etiquette);
  texte_label->setObjectName(QStringLiteral("texte"));
  texte_label->setFont(police(FamillePolice::dialogue, 20));
  texte_label->setAlignment(Qt::AlignCenter);
  texte_label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
  rangee->addWidget(image_label);
  rangee->addWidget(texte_label);
  etiquette->resize(etiquette->sizeHint());
  return etiquette;
}

// The dialogs' content sits as a grid anchored top-left: each widget at its natural
// size, what does not fit the fixed dialog is cut at its right and bottom.
constexpr int bordure = 3;

QDialog* construire_pb_connexion(App* a) {
  QDialog* dialogue = dialogue_sans_bordure(a, QStringLiteral("pb_connexion"));
  // Read again at each opening; a missing picture leaves the text alone.
  QPixmap usb(QStringLiteral("images/logo_usb.png"));
  if (!usb.isNull()) usb = usb.scaled(100, 108, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QWidget* label_pb_connexion = etiquette_image(
      dialogue, QStringLiteral("label_pb_connexion"), usb,
      QStringLiteral("La connexion avec le calvimo a échoué, assurez-vous \nde l'avoir branché correctement.\n\n"
                     " Patienter, tentative de reconnexion en cours..."),
      40, 15);
  auto* btn_Quitter = new QPushButton(QStringLiteral("Quitter"), dialogue);
  btn_Quitter->setObjectName(QStringLiteral("btn_Quitter"));
  btn_Quitter->setFont(police(FamillePolice::dialogue, 20, true));
  btn_Quitter->setCursor(Qt::PointingHandCursor);
  btn_Quitter->setStyleSheet(
      QStringLiteral("QPushButton { background-color: #3B8ED0; color: #DCE4EE; border: none; border-radius: 6px;"
                     " padding: 2px 12px; }"
                     "QPushButton:hover { background-color: #36719F; }"));
  btn_Quitter->resize(btn_Quitter->sizeHint());
  QObject::connect(btn_Quitter, &QPushButton::clicked, a, [a] { a->fermer_application_sans_message(); });

  // Row 0: the label, 10 pixels left and right, 20 above and below. Row 1: "Quitter"
  // against the right edge of the column, 40 pixels left and right, 5 below.
  const QSize etiquette = label_pb_connexion->size();
  const QSize bouton = btn_Quitter->size();
  const int colonne = std::max(etiquette.width() + 20, bouton.width() + 80);
  label_pb_connexion->move(bordure + 10, bordure + 20);
  btn_Quitter->move(bordure + colonne - 40 - bouton.width(), bordure + 20 + etiquette.height() + 20);

  // Modal: the main window gets no click or key while the board is missing.
  dialogue->setWindowModality(Qt::ApplicationModal);
  dimensionner(dialogue, 750, 240);
  dialogue->show();
  dialogue->raise();
  return dialogue;
}

QDialog* construire_dial_init(App* a) {
  QDialog* dialogue = dialogue_sans_bordure(a, QStringLiteral("dial_init"));
  QWidget* label_dial_init =
      etiquette_image(dialogue, QStringLiteral("label_dial_init"), a->logo_init,
                      QStringLiteral("Initialisation du calvimo en cours, \n\nveuillez patienter..."), 30, 15);
  label_dial_init->move(bordure, bordure + 10);
  // Not modal: the main window stays usable behind it.
  dialogue->setWindowModality(Qt::NonModal);
  dimensionner(dialogue, 500, 120);
  dialogue->show();
  dialogue->raise();
  return dialogue;
}

}  // namespace

void App::demarrer_liaison() {
  thread_acquisition = std::make_unique<LecteurCarte>(this);
  // The first attempt runs on the reader thread, which owns the port; the constructor
  // waits for its outcome.
  thread_acquisition->demarrer();
}

void App::connexion_avec_arduino() {
  connexion = false;
  const std::vector<InfoPort> ports = plateforme.ports ? plateforme.ports->lister() : std::vector<InfoPort>{};
  for (const InfoPort& info : ports) {
    if (!port_correspond(info)) continue;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(info.nom);
    port->setBaudRate(115200);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    // Busy, vanished or refused: passed over without a word.
    if (!port->open(QIODevice::ReadOnly)) continue;
    // DTR and RTS up while open: the board restarts and greets. Ports without modem
    // lines refuse this, which changes nothing.
    port->setDataTerminalReady(true);
    port->setRequestToSend(true);
    // What the driver received before the opening is not the board's answer.
    port->clear(QSerialPort::AllDirections);
    port->clearError();
    // A later matching port replaces, and so closes, an earlier one.
    delete port_serie;
    port_serie = port.release();
    connexion = port_serie->isOpen();
  }
}

void App::attendre_connexion() {
  LecteurCarte* lecteur = LecteurCarte::courant();
  if (!lecteur) return;
  lecteur->poster([this, lecteur] { lecteur->pb_connexion = construire_pb_connexion(this); });
  lecteur->liberer_constructeur();
  while (!connexion) {
    // A short pause between attempts keeps the wait from using a whole core.
    if (!lecteur->pause(std::chrono::milliseconds(300))) return;
    connexion_avec_arduino();
  }
  lecteur->poster([lecteur] { delete lecteur->pb_connexion; });
  attendre_initialisation();
}

void App::attendre_initialisation() {
  LecteurCarte* lecteur = LecteurCarte::courant();
  if (!lecteur) return;
  lecteur->poster([this, lecteur] { lecteur->dial_init = construire_dial_init(this); });
  lecteur->liberer_constructeur();

  Salutation salutation;
  while (!salutation.terminee()) {
    const std::optional<QByteArray> ligne = lecteur->lire_ligne();
    if (!ligne) {
      if (lecteur->liaison_rompue()) lecteur->liaison_perdue();
      return;
    }
    salutation.lire_ligne(*ligne);
  }

  {
    std::lock_guard<std::mutex> garde(verrou_mesures);
    nbr_calvimo = salutation.nbr_calvimo();
    if (nbr_calvimo == 2) {
      affichage_courbe2 = true;
      affichage_courbe3 = false;
    } else if (nbr_calvimo == 3) {
      affichage_courbe2 = true;
      affichage_courbe3 = true;
      delta_t = 2;
    }
  }
  lecteur->poster([this] { afficher_cadre_temperature(); });
  // Nothing is ever written: this returns at once, and what the board sent after its
  // count stays for the loop.
  port_serie->flush();
  lecteur->poster([this, lecteur] {
    QTimer::singleShot(3000, this, [lecteur] { delete lecteur->dial_init; });
    QTimer::singleShot(3000, this, [this] { btn_acquisition_desactive->grid_remove(); });
    QTimer::singleShot(3000, this, [this] { btn_options_desactive->grid_remove(); });
  });
  boucle_lecture_temperature = true;
  lirePortSerie();
}
