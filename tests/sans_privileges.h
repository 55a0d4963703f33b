#pragma once
// Checks that need an ordinary user (root writes into read-only folders): run as root, as
// ./test and CI are, the calling test runs again as "nobody" in a child process and
// passes or fails with it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>
#include <utility>

// For a check that found it could write where it should not: a user that passes over
// permissions without being root (a capability, a file system that ignores them) leaves
// the check unrun, which must not read as a pass or a skip.
#define ECHEC_PERMISSIONS_NON_APPLIQUEES() \
  ADD_FAILURE() << "permissions are not enforced for this user, and no run as an ordinary user took place"

// True when the calling test was run again as "nobody": the caller then returns at once.
// The user may not reach the build folder, so the test program and `a_emporter` (paths
// under the working directory that the test reads) are copied to a folder under /tmp,
// and the user gets a home and a temporary folder of its own there.
inline bool relance_sans_privileges(const QStringList& a_emporter = {}) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) return false;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString nom = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
  const passwd* utilisateur = ::getpwnam("nobody");
  if (!utilisateur) {
    ADD_FAILURE() << "no user \"nobody\" to run the check as";
    return true;
  }

  QTemporaryDir scene(QStringLiteral("/tmp/calvimo-sans-privileges-XXXXXX"));
  if (!scene.isValid()) {
    ADD_FAILURE() << "cannot make a folder under /tmp";
    return true;
  }
  const fs::path racine = scene.path().toStdString();
  const fs::path programme = racine / "tests";
  const fs::path maison = racine / "maison";
  std::error_code erreur;
  fs::permissions(racine, fs::perms(0755), erreur);
  if (!erreur) fs::copy_file(fs::read_symlink("/proc/self/exe", erreur), programme, erreur);
  if (!erreur) fs::permissions(programme, fs::perms(0755), erreur);
  for (const QString& chemin : a_emporter)
    if (!erreur) fs::copy(chemin.toStdString(), racine / chemin.toStdString(), fs::copy_options::recursive, erreur);
  if (!erreur) fs::create_directory(maison, erreur);
  if (!erreur && ::chown(maison.c_str(), utilisateur->pw_uid, utilisateur->pw_gid) != 0)
    erreur = std::error_code(errno, std::generic_category());
  if (!erreur) fs::permissions(maison, fs::perms(0700), erreur);
  if (erreur) {
    ADD_FAILURE() << "cannot prepare " << racine << ": " << erreur.message();
    return true;
  }

  QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
    environnement.insert(QString::fromLatin1(variable), QString::fromStdString(maison.string()));
  // The files the environment names come along too, since nobody may not read where
  // they lie: the sanitizers' suppressions and the offscreen screen's configuration.
  for (const auto& [variable, cle] :
       {std::pair{"ASAN_OPTIONS", "suppressions"}, std::pair{"LSAN_OPTIONS", "suppressions"},
        std::pair{"TSAN_OPTIONS", "suppressions"}, std::pair{"UBSAN_OPTIONS", "suppressions"},
        std::pair{"QT_QPA_PLATFORM", "configfile"}}) {
    QString options = environnement.value(QString::fromLatin1(variable));
    const QRegularExpressionMatch trouve =
        QRegularExpression(QString::fromLatin1(cle) + QStringLiteral("=([^:,]+)")).match(options);
    if (!trouve.hasMatch()) continue;
    const fs::path copie = racine / (std::string(variable) + ".fichier");
    fs::copy_file(trouve.captured(1).toStdString(), copie, erreur);
    fs::permissions(copie, fs::perms(0644), erreur);
    options.replace(trouve.capturedStart(1), trouve.capturedLength(1), QString::fromStdString(copie.string()));
    environnement.insert(QString::fromLatin1(variable), options);
  }

  QProcess enfant;
  enfant.setWorkingDirectory(scene.path());
  enfant.setProcessEnvironment(environnement);
  enfant.setProcessChannelMode(QProcess::MergedChannels);
  enfant.start(
      QStringLiteral("setpriv"),
      {QStringLiteral("--reuid=%1").arg(utilisateur->pw_uid), QStringLiteral("--regid=%1").arg(utilisateur->pw_gid),
       QStringLiteral("--clear-groups"), QStringLiteral("--"), QString::fromStdString(programme.string()),
       QStringLiteral("--gtest_filter=") + nom});
  if (!enfant.waitForStarted()) {
    ADD_FAILURE() << "setpriv (util-linux) cannot start: " << enfant.errorString().toStdString();
    return true;
  }
  if (!enfant.waitForFinished(240000)) {
    enfant.kill();
    enfant.waitForFinished();
    ADD_FAILURE() << "the run as \"nobody\" did not end";
    return true;
  }
  const QString sortie = QString::fromLocal8Bit(enfant.readAll());
  const bool reussi = enfant.exitStatus() == QProcess::NormalExit && enfant.exitCode() == 0 &&
                      sortie.contains(QStringLiteral("[       OK ] ") + nom) &&
                      !sortie.contains(QStringLiteral("[  SKIPPED ]"));
  EXPECT_TRUE(reussi) << "run as \"nobody\":\n" << sortie.toStdString();
  return true;
}
