#pragma once
// What the settings dialog tests share: an App with 1, 2 or 3 probes, opening the
// dialog (also as the active window, with keys typed into its focus), flushing the
// deletions of closed dialogs, and recording the warning boxes.
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <mutex>

#include "settings/dialogue_options.h"
#include "tests/gui/fixture_app.h"
#include "widgets/boite_message.h"

// The App as the greeting leaves it for `sondes` probes: every present curve shown.
inline std::unique_ptr<App> app_avec_sondes(const EnvironnementTest& env, int sondes) {
  auto a = creer_app(env);
  a->nbr_calvimo = sondes;
  a->affichage_courbe2 = sondes >= 2;
  a->affichage_courbe3 = sondes >= 3;
  if (sondes == 3) a->delta_t = 2;
  return a;
}

inline DialogueOptions* ouvrir_options(App& a) {
  a.toplevel_options();
  return qobject_cast<DialogueOptions*>(a.options_toplevel.data());
}

// The dialog as the user meets it: shown and active, so that keys go to its focus.
inline DialogueOptions* ouvrir_active(App& a) {
  DialogueOptions* d = ouvrir_options(a);
  QApplication::setActiveWindow(d);
  return d;
}

// Keys as the keyboard sends them: to the widget that has the focus.
inline void taper(const QString& texte) {
  QTest::keyClicks(QApplication::focusWidget(), texte);
}
inline void touche(Qt::Key cle) {
  QTest::keyClick(QApplication::focusWidget(), cle);
}

// Closed dialogs are deleted once control is back in the event loop.
inline void liberer_fermes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records every box shown while it lives, and whether the lock was free at that moment.
struct BoitesRecues {
  struct Boite {
    FamilleBoite famille;
    QString titre, message;
    QWidget* maitre;
    int retour_ligne;
    QStringList boutons;
    bool verrou_libre;
  };
  explicit BoitesRecues(App& a) {
    BoiteMessage::intercepteur = [this, &a](BoiteMessage& b) -> std::optional<QString> {
      QStringList legendes;
      for (auto* bouton : b.boutons()) legendes << bouton->text();
      const bool libre = a.verrou_mesures.try_lock();
      if (libre) a.verrou_mesures.unlock();
      boites.push_back(
          {b.famille(), b.titre(), b.message(), b.parentWidget(), b.largeur_retour_ligne(), legendes, libre});
      return std::nullopt;
    };
  }
  ~BoitesRecues() { BoiteMessage::intercepteur = nullptr; }
  std::vector<Boite> boites;
};
