// Start-up: the toolkit's look, the display scale, then the application object and its
// event loop. The process ends only by an immediate exit.
#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <exception>

#include "app/app.h"
#include "app/apparence.h"

int main(int argc, char** argv) {
  // Library warnings are silenced for the whole run.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // The program reads no argument of its own: Qt gets only the program name.
  int argc_qt = 1;
  QApplication application(argc_qt, argv);
  Q_UNUSED(argc);
  appliquer_apparence(application);
  scaleFactor = lire_facteur_echelle();
  try {
    new App();
  } catch (const std::exception& erreur) {
    std::fprintf(stderr, "Calvimo : démarrage impossible, %s\n", erreur.what());
    return 1;
  }
  app->show();
  return application.exec();
}
