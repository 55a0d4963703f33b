#include "board/lecteur_carte.h"

#include <QPushButton>
#include <QSerialPort>

#include "app/app.h"
#include "widgets/boite_message.h"
#include "widgets/canevas.h"
#include "widgets/mes_boutons.h"

namespace {

// Reads block this long at most, so that a stop request is seen promptly.
constexpr int attente_lecture_ms = 250;

}  // namespace

LecteurCarte::LecteurCarte(App* app) : affichages([this] { poster([this] { appliquer_affichages(); }); }), app_(app) {}

LecteurCarte::~LecteurCarte() {
  arreter();
}

void LecteurCarte::demarrer() {
  std::future<void> essai = premier_essai_.get_future();
  start();
  essai.wait();
}

void LecteurCarte::arreter() {
  {
    std::lock_guard<std::mutex> garde(verrou_pause_);
    arret_ = true;
  }
  reveil_.notify_all();
  wait();
  std::lock_guard<std::mutex> garde(verrou_fin_);
}

bool LecteurCarte::pause(std::chrono::milliseconds duree) {
  std::unique_lock<std::mutex> verrou(verrou_pause_);
  return !reveil_.wait_for(verrou, duree, [this] { return arret_.load(); });
}

void LecteurCarte::poster(std::function<void()> action) {
  bool a_demander = false;
  {
    std::lock_guard<std::mutex> garde(verrou_actions_);
    actions_.push_back(std::move(action));
    a_demander = !execution_demandee_;
    execution_demandee_ = true;
  }
  // This object lives on the GUI thread; queued events for it go when it does.
  if (a_demander) QMetaObject::invokeMethod(this, "executer_actions", Qt::QueuedConnection);
}

void LecteurCarte::executer_actions() {
  // Only what waits now: what the reader posts meanwhile asks for another call, so that
  // timers and input get their turn between batches even under a flood of lines.
  size_t a_executer = 0;
  {
    std::lock_guard<std::mutex> garde(verrou_actions_);
    execution_demandee_ = false;
    a_executer = actions_.size();
  }
  for (; a_executer > 0; --a_executer) {
    std::function<void()> action;
    bool redemander = false;
    {
      std::lock_guard<std::mutex> garde(verrou_actions_);
      if (actions_.empty()) return;
      action = std::move(actions_.front());
      actions_.pop_front();
      // An action may open a box with an event loop of its own: the ones after it
      // still run in that loop, as separately queued events would.
      redemander = !actions_.empty() && !execution_demandee_;
      execution_demandee_ = execution_demandee_ || redemander;
    }
    if (redemander) QMetaObject::invokeMethod(this, "executer_actions", Qt::QueuedConnection);
    action();
  }
}

void LecteurCarte::liberer_constructeur() {
  std::call_once(premier_essai_fait_, [this] { premier_essai_.set_value(); });
}

void LecteurCarte::run() {
  app_->connexion_avec_arduino();
  if (app_->connexion)
    app_->attendre_initialisation();
  else
    app_->attendre_connexion();
  liberer_constructeur();
  // The port dies with its thread.
  std::lock_guard<std::mutex> garde(verrou_fin_);
  delete app_->port_serie;
  app_->port_serie = nullptr;
}

LecteurCarte::Lecture LecteurCarte::lire_port(int delai_ms) {
  QSerialPort* port = app_->port_serie;
  if (!port || !port->isOpen()) return Lecture::rompue;
  if (port->bytesAvailable() > 0 || port->waitForReadyRead(delai_ms)) {
    const QByteArray octets = port->readAll();
    tampon_.ajouter(octets);
    return Lecture::donnees;
  }
  const QSerialPort::SerialPortError erreur = port->error();
  if (erreur == QSerialPort::NoError || erreur == QSerialPort::TimeoutError) {
    port->clearError();
    return Lecture::rien;
  }
  return Lecture::rompue;
}

std::optional<QByteArray> LecteurCarte::lire_ligne() {
  while (!arret_) {
    if (std::optional<QByteArray> ligne = tampon_.ligne()) return ligne;
    if (lire_port(attente_lecture_ms) == Lecture::rompue) {
      rompue_ = true;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<QByteArray> LecteurCarte::prendre_ligne() {
  while (!arret_) {
    // Everything the port holds now, without waiting: only the newest line counts.
    Lecture lecture;
    while ((lecture = lire_port(0)) == Lecture::donnees) {
    }
    if (lecture == Lecture::rompue) {
      rompue_ = true;
      return std::nullopt;
    }
    if (std::optional<QByteArray> ligne = tampon_.derniere_ligne()) return ligne;
    if (lire_port(attente_lecture_ms) == Lecture::rompue) {
      rompue_ = true;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void LecteurCarte::liaison_perdue() {
  bool avec_mesures = false;
  {
    std::lock_guard<std::mutex> garde(app_->verrou_mesures);
    avec_mesures = !app_->mesure_temps.empty();
  }
  // With samples stored the program stays up, so that they can still be exported.
  const QString message = avec_mesures ? QStringLiteral(
                                             "La connexion avec le calvimo a été rompue.\n"
                                             "Exportez vos mesures avant de quitter l'application.")
                                       : QStringLiteral(
                                             "La connexion avec le calvimo a été rompue.\n"
                                             "L'application va fermer !");
  auto reponse = std::make_shared<std::promise<std::optional<QString>>>();
  std::future<std::optional<QString>> futur = reponse->get_future();
  App* a = app_;
  poster([a, reponse, message] {
    BoiteMessage boite(a, FamilleBoite::fenetre_principale, QStringLiteral("Problème de connexion"), message, 20);
    reponse->set_value(boite.attendre_reponse());
  });
  while (futur.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
    if (arret_) return;
  const std::optional<QString> reponse_boite = futur.get();

  QSerialPort* port = app_->port_serie;
  if (!avec_mesures) {
    if (reponse_boite == QStringLiteral("Ok") && app_->connexion && port) port->close();
    poster([a] { a->plateforme.sortie(0); });
    return;
  }
  if (port) port->close();
  app_->connexion = false;
  bool enregistrait = false;
  {
    std::lock_guard<std::mutex> garde(app_->verrou_mesures);
    enregistrait = app_->enregistrement;
    app_->enregistrement = false;
  }
  poster([a, enregistrait] {
    if (enregistrait) a->stop_enregistrement();
    // No board, no new recording; "Exporter", "Effacer" and "Options" stay usable.
    if (a->btn_acquisition_desactive) a->btn_acquisition_desactive->grid(20, 20, 2, 0);
  });
}

void LecteurCarte::appliquer_affichages() {
  const AffichagesEnAttente::Lot lot = affichages.prendre();
  QPushButton* boutons[3] = {app_->valeur_mesure_1, app_->valeur_mesure_2, app_->valeur_mesure_3};
  for (int i = 0; i < 3; ++i)
    if (lot.textes[i] && boutons[i]) boutons[i]->setText(*lot.textes[i]);
  // The dot, the clock and the automatic stop belong to the recording they were computed
  // in: once it was stopped (or another started) they no longer show.
  bool du_moment = false;
  {
    std::lock_guard<std::mutex> garde(app_->verrou_mesures);
    du_moment = lot.generation == app_->generation_enregistrement;
  }
  if (du_moment) {
    if (lot.point != Point::inchange && app_->canvas_deco && app_->btn_rouge != -1)
      app_->canvas_deco->set_hidden(app_->btn_rouge, lot.point == Point::cache);
    if (lot.horloge) app_->afficher_date(*lot.horloge);
    if (lot.arret_automatique) app_->stop_enregistrement();
  }
  if (lot.redessiner) app_->mise_a_jour_graphique();
}
