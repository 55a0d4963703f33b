#pragma once
// Builds the real App for widget tests, with the OS seams replaced: no serial port,
// a save dialog that answers what the test says, and an exit that is recorded.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/app.h"
#include "platform/plateforme.h"

struct PortsFixes : ListePorts {
  std::vector<InfoPort> ports;
  std::vector<InfoPort> lister() override { return ports; }
};

struct DialogueFixe : DialogueEnregistrement {
  QString reponse;  // empty: cancelled
  QString dernier_titre;
  QList<TypeFichier> derniers_types;
  QString derniere_extension;
  int appels = 0;
  QString demander(QWidget*, const QString&, const QString& titre, const QList<TypeFichier>& types,
                   const QString& extension_defaut) override {
    ++appels;
    dernier_titre = titre;
    derniers_types = types;
    derniere_extension = extension_defaut;
    return reponse;
  }
};

struct SortiesObservees {
  std::vector<int> statuts;
};

struct EnvironnementTest {
  std::shared_ptr<PortsFixes> ports = std::make_shared<PortsFixes>();
  std::shared_ptr<DialogueFixe> dialogue = std::make_shared<DialogueFixe>();
  std::shared_ptr<SortiesObservees> sorties = std::make_shared<SortiesObservees>();

  Plateforme plateforme() const {
    auto s = sorties;
    return {ports, dialogue, [s](int statut) { s->statuts.push_back(statut); }};
  }
};

inline std::unique_ptr<App> creer_app(const EnvironnementTest& env) {
  return std::make_unique<App>(env.plateforme());
}
