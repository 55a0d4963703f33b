#pragma once
// Widget tests draw on Qt's offscreen platform, whose own screen of 800 by 600 would make
// the main window fit it: they get a 1920 by 1080 screen, which holds the window at its
// usual size. Another platform named in QT_QPA_PLATFORM is kept.
#include <QByteArray>
#include <QtGlobal>

inline void choisir_plateforme_test() {
  const QByteArray plateforme = qgetenv("QT_QPA_PLATFORM");
  if (plateforme.isEmpty() || plateforme == "offscreen")
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + CALVIMO_ECRAN_TEST);
}
