#pragma once
// The whole App against simulated boards: pseudo-terminals read by the real QSerialPort,
// a port list the test changes while the reader thread walks it, message boxes answered
// by the test, and an exit that is recorded instead of ending the process.
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/app.h"
#include "platform/plateforme.h"
#include "tools/simulateur_pty.h"
#include "widgets/boite_message.h"
#include "widgets/canevas.h"
#include "widgets/grille.h"
#include "widgets/mes_boutons.h"

// Listed to the reader thread while the test plugs and unplugs boards.
class PortsSimules : public ListePorts {
 public:
  void definir(std::vector<InfoPort> ports) {
    std::lock_guard<std::mutex> garde(verrou_);
    ports_ = std::move(ports);
  }
  std::vector<InfoPort> lister() override {
    std::lock_guard<std::mutex> garde(verrou_);
    return ports_;
  }

 private:
  std::mutex verrou_;
  std::vector<InfoPort> ports_;
};

inline InfoPort port_de(const SimulateurPty& pty, const QString& description = QStringLiteral("Arduino Uno"),
                        const QString& hwid = QStringLiteral("USB VID:PID=2341:0043 SER=A1 LOCATION=1-1")) {
  return {QString::fromStdString(pty.chemin()), description, hwid};
}

// Serves the GUI thread until `condition` holds; false after `delai_ms` (a watchdog, not
// a timing assertion).
inline bool attendre(const std::function<bool()>& condition, int delai_ms = 10000) {
  QElapsedTimer chrono;
  chrono.start();
  while (!condition()) {
    if (chrono.elapsed() > delai_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

// Serves the GUI thread for a while, to let what must not happen have its chance.
inline void laisser_passer(int ms) {
  QElapsedTimer chrono;
  chrono.start();
  while (chrono.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
}

// Answers every message box with `reponse` and keeps what they said.
struct Repondeur {
  struct Boite {
    QString titre;
    QString message;
    int marge;
  };
  std::vector<Boite> boites;
  explicit Repondeur(std::optional<QString> reponse) {
    BoiteMessage::intercepteur = [this, reponse](BoiteMessage& b) {
      boites.push_back({b.titre(), b.message(), b.marge_laterale()});
      return reponse;
    };
  }
  ~Repondeur() { BoiteMessage::intercepteur = nullptr; }
};

struct BancCarte {
  std::shared_ptr<PortsSimules> ports = std::make_shared<PortsSimules>();
  std::shared_ptr<std::vector<int>> sorties = std::make_shared<std::vector<int>>();
  std::unique_ptr<App> a;

  Plateforme plateforme() const {
    auto s = sorties;
    return {ports, nullptr, [s](int statut) { s->push_back(statut); }};
  }
  // Builds the App (its constructor makes the first connection attempt) and shows the
  // window, whose first resize draws the status strip.
  App& demarrer() {
    a = std::make_unique<App>(plateforme());
    a->show();
    attendre([this] { return a->text_deco_date != -1; });
    return *a;
  }
  ~BancCarte() { a.reset(); }

  // The probe value buttons exist once the greeting was read.
  bool attendre_boutons() {
    return attendre([this] { return a->valeur_mesure_1 != nullptr; });
  }
  QString texte(int sonde) const {
    QPushButton* b[3] = {a->valeur_mesure_1, a->valeur_mesure_2, a->valeur_mesure_3};
    return b[sonde - 1] ? b[sonde - 1]->text() : QString();
  }
  QString horloge() const {
    const Canevas::Item* item = a->canvas_deco->item(a->text_deco_date);
    return item ? item->texte : QString();
  }
  bool point_visible() const {
    const Canevas::Item* item = a->canvas_deco->item(a->btn_rouge);
    return item && !item->cache;
  }
  // What the reader thread also uses is read and changed under its lock: `lire` gets
  // the App, and what it returns (a copy) comes back.
  template <class Lecture>
  auto sous_verrou(Lecture lire) {
    std::lock_guard<std::mutex> garde(a->verrou_mesures);
    return lire(*a);
  }
  std::vector<int64_t> temps() {
    return sous_verrou([](App& app) { return app.mesure_temps; });
  }
  std::vector<double> temperatures(int sonde) {
    return sous_verrou([sonde](App& app) {
      return sonde == 1 ? app.mesure_temperature1 : sonde == 2 ? app.mesure_temperature2 : app.mesure_temperature3;
    });
  }
  bool enregistre() {
    return sous_verrou([](App& app) { return app.enregistrement; });
  }
  int nbr_calvimo() {
    return sous_verrou([](App& app) { return app.nbr_calvimo; });
  }
  QDialog* dialogue(const char* nom) const { return a->findChild<QDialog*>(QString::fromLatin1(nom)); }
};
