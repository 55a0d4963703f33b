#pragma once
// The board's reader thread. It runs, one after the other, the first connection
// attempt (while the App constructor waits for its outcome), the connection wait when
// that attempt failed, the greeting, then the acquisition loop for the rest of the
// process. The serial port is created, read and closed on this thread only; widgets are
// changed by closures posted to the GUI thread.
#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>

#include "board/affichages_en_attente.h"
#include "board/tampon_lignes.h"

class App;

class LecteurCarte : public QThread {
  Q_OBJECT
 public:
  explicit LecteurCarte(App* app);
  // Stops and joins the thread: only a destroyed App gets here, the program itself
  // ends by an immediate exit.
  ~LecteurCarte() override;

  // Starts the thread; returns once the first connection attempt is done.
  void demarrer();
  void arreter();
  bool arret_demande() const { return arret_; }

  // --- Reader thread -------------------------------------------------------------
  // The reader running the calling code; null off the reader thread. (While an App is
  // destroyed its unique_ptr is already empty, so the reader never reads it.)
  static LecteurCarte* courant() { return qobject_cast<LecteurCarte*>(QThread::currentThread()); }
  // The next complete line (the greeting reads line by line). Nothing when the link is
  // broken (liaison_rompue()) or the thread must stop.
  std::optional<QByteArray> lire_ligne();
  // The newest complete line of what arrived together (the acquisition loop).
  std::optional<QByteArray> prendre_ligne();
  bool liaison_rompue() const { return rompue_; }
  // The lost-link box, then the exit, or with stored samples the degraded mode in
  // which the series stay available for export.
  void liaison_perdue();
  // Sleeps up to `duree`; false when the thread must stop.
  bool pause(std::chrono::milliseconds duree);
  // Lets the App constructor go on; called once the first attempt's dialog is posted,
  // so that it is queued before the constructor returns. Later calls do nothing.
  void liberer_constructeur();
  // Runs `action` on the GUI thread, after what was posted before it. The actions wait
  // in a queue of our own, under our own lock, so that what they carry is handed over
  // through a lock the race checker sees; Qt's event only asks the GUI thread to run them.
  void poster(std::function<void()> action);
  // Posts the value texts, clock, dot, automatic stop and redraw of handled lines;
  // newer ones replace those not shown yet.
  AffichagesEnAttente affichages;

  // --- GUI thread -----------------------------------------------------------------
  void appliquer_affichages();
  QPointer<QDialog> pb_connexion;
  QPointer<QDialog> dial_init;

 protected:
  void run() override;

 private:
  // GUI thread: runs the posted actions in order.
  Q_INVOKABLE void executer_actions();

  enum class Lecture { donnees, rien, rompue };
  Lecture lire_port(int delai_ms);

  App* app_;
  TamponLignes tampon_;
  std::atomic<bool> arret_{false};
  bool rompue_ = false;
  std::promise<void> premier_essai_;
  std::once_flag premier_essai_fait_;
  std::mutex verrou_pause_;
  std::condition_variable reveil_;
  std::mutex verrou_actions_;
  std::deque<std::function<void()>> actions_;
  bool execution_demandee_ = false;  // an executer_actions() call waits in the event queue
  // Held by the end of run() and taken by arreter() after wait(): the race checker does
  // not see the lock QThread::wait() uses, and the object is destroyed right after.
  std::mutex verrou_fin_;
};
