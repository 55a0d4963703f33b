// Where the X server puts the main window on a 1920 by 1080 screen at the display
// scalings of common laptops: centred, in screen pixels, and never above the screen.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRect>
#include <QStandardPaths>

namespace {

// The window's client area as the probe prints it; an invalid rectangle when it failed.
QRect placer_sous_xvfb(const QString& xvfb_run, const char* facteur, QString& erreurs) {
  QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
  environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environnement.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(facteur));
  environnement.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
  // Two xvfb-run started together may pick the same display: the later one then fails
  // to start its server, and trying again picks another.
  for (int essai = 0; essai < 3; ++essai) {
    QProcess sonde;
    sonde.setProcessEnvironment(environnement);
    sonde.start(xvfb_run, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24"),
                           QStringLiteral(CALVIMO_SONDE_FENETRE)});
    if (!sonde.waitForFinished(60000)) {
      sonde.kill();
      sonde.waitForFinished();
      erreurs = QStringLiteral("la sonde ne s'est pas terminée");
      return {};
    }
    erreurs = QString::fromUtf8(sonde.readAllStandardError());
    const QStringList nombres = QString::fromUtf8(sonde.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
    if (sonde.exitStatus() == QProcess::NormalExit && sonde.exitCode() == 0 && nombres.size() == 4)
      return {nombres[0].toInt(), nombres[1].toInt(), nombres[2].toInt(), nombres[3].trimmed().toInt()};
    if (!erreurs.contains(QStringLiteral("Xvfb failed to start"))) return {};
  }
  return {};
}

std::string texte(const QRect& r) {
  return QString::asprintf("%dx%d%+d%+d", r.width(), r.height(), r.x(), r.y()).toStdString();
}

}  // namespace

TEST(PlacementEcran, FenetrePrincipaleCentreeAChaqueEchelle) {
  const QString xvfb_run = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  ASSERT_FALSE(xvfb_run.isEmpty()) << "xvfb-run manque : tools/installer_dependances.sh installe xvfb";
  struct Cas {
    const char* facteur;
    QRect attendu;
  };
  const Cas cas[] = {
      {"1", {448, 156, 1024, 768}},
      {"1.25", {320, 60, 1280, 960}},
      // Taller than the screen: the title edge stays on it, centred across.
      {"1.5", {192, 0, 1536, 1152}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.facteur);
    QString erreurs;
    const QRect place = placer_sous_xvfb(xvfb_run, c.facteur, erreurs);
    EXPECT_EQ(texte(place), texte(c.attendu)) << erreurs.toStdString();
  }
}
