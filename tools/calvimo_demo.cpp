// Calvimo with a simulated board, for trying the program without hardware:
//   ./run demo [1|2|3]     (number of probes, 1 by default)
// The port list holds one board played on a pseudo-terminal, which greets when its port
// is opened and then sends a line every second (every two seconds with several probes).
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "app/app.h"
#include "app/apparence.h"
#include "platform/plateforme.h"
#include "tools/simulateur_carte.h"
#include "tools/simulateur_pty.h"

namespace {

class PortSimule : public ListePorts {
 public:
  explicit PortSimule(InfoPort port) : port_(std::move(port)) {}
  std::vector<InfoPort> lister() override { return {port_}; }

 private:
  InfoPort port_;
};

}  // namespace

int main(int argc, char** argv) {
  int sondes = 1;
  if (argc > 1) {
    sondes = std::atoi(argv[1]);
    if (argc > 2 || sondes < 1 || sondes > 3 || std::strlen(argv[1]) != 1) {
      std::fprintf(stderr, "usage : %s [1|2|3]   (nombre de sondes, 1 par défaut)\n", argv[0]);
      return 2;
    }
  }
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  int argc_qt = 1;
  QApplication application(argc_qt, argv);
  appliquer_apparence(application);
  scaleFactor = lire_facteur_echelle();

  SimulateurPty pty;
  ReglagesCarte reglages;
  reglages.nbr_sondes = sondes;
  CarteSimulee carte(pty, reglages);

  Plateforme plateforme = Plateforme::systeme();
  plateforme.ports = std::make_shared<PortSimule>(InfoPort{QString::fromStdString(pty.chemin()),
                                                           QStringLiteral("Arduino Uno (simulé)"),
                                                           QStringLiteral("USB VID:PID=2341:0043 SER=SIMULATEUR")});
  try {
    new App(plateforme);
  } catch (const std::exception& erreur) {
    std::fprintf(stderr, "Calvimo : démarrage impossible, %s\n", erreur.what());
    return 1;
  }
  app->show();
  return application.exec();
}
