// Writing through a temporary file: the target is replaced whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "export/fichier_atomique.h"

namespace {

// An unreadable file gives a marker text, so a missing file never matches an expected content.
QByteArray lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

// An ASSERT failing here returns only from this helper; the calling test goes on.
void ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenu);
}

// Hidden and system entries are listed too, so any leftover temporary file shows in the
// comparison.
QStringList contenu_dossier(const QString& dossier) {
  return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The two ways of writing, seen through one signature: write `contenu`, then succeed or not.
using Ecrivain = std::function<bool(const QString&, const QByteArray&, bool)>;

// The first writer fills a QIODevice, and the second gets a temporary file name and opens that
// file itself. With reussir false, both report failure only after writing all of contenu, so a
// discarded temporary holds real data.
const std::vector<std::pair<const char*, Ecrivain>>& ecrivains() {
  static const std::vector<std::pair<const char*, Ecrivain>> liste = {
      {"par peripherique",
       [](const QString& chemin, const QByteArray& contenu, bool reussir) {
         return ecrire_fichier_atomique(chemin,
                                        [&](QIODevice& d) { return d.write(contenu) == contenu.size() && reussir; });
       }},
      {"par nom de fichier",
       [](const QString& chemin, const QByteArray& contenu, bool reussir) {
         return ecrire_par_fichier_temporaire(chemin, [&](const QString& temporaire) {
           QFile f(temporaire);
           return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size() && reussir;
         });
       }},
  };
  return liste;
}

TEST(FichierAtomique, ReplacesALongerFileWholly) {
  for (const auto& [nom, ecrire_avec] : ecrivains()) {
    SCOPED_TRACE(nom);
    QTemporaryDir dossier;
    const QString cible = dossier.filePath("mesures.csv");
    // The 10000-byte target is replaced by 7 bytes, so no old bytes may remain at its end.
    ecrire(cible, QByteArray(10000, 'x'));
    ASSERT_TRUE(ecrire_avec(cible, "court\r\n", true));
    EXPECT_EQ(lire(cible), "court\r\n");
    EXPECT_EQ(contenu_dossier(dossier.path()), QStringList{"mesures.csv"});

    // A target that did not exist is created.
    const QString nouveau = dossier.filePath("nouveau.csv");
    ASSERT_TRUE(ecrire_avec(nouveau, "abc", true));
    EXPECT_EQ(lire(nouveau), "abc");
  }
}

TEST(FichierAtomique, FailureHalfWayLeavesTheTargetAndNoTemporary) {
  for (const auto& [nom, ecrire_avec] : ecrivains()) {
    SCOPED_TRACE(nom);
    QTemporaryDir dossier;
    const QString cible = dossier.filePath("mesures.csv");
    const QByteArray ancien = "ancien contenu\r\n1;2\r\n";
    ecrire(cible, ancien);
    // 100000 bytes are written before failure is reported, and the old content must survive
    // intact.
    EXPECT_FALSE(ecrire_avec(cible, QByteArray(100000, 'n'), false));
    EXPECT_EQ(lire(cible), ancien);
    EXPECT_EQ(contenu_dossier(dossier.path()), QStringList{"mesures.csv"});

    // No target before: none after.
    EXPECT_FALSE(ecrire_avec(dossier.filePath("absent.csv"), "abc", false));
    EXPECT_EQ(contenu_dossier(dossier.path()), QStringList{"mesures.csv"});
  }
}

TEST(FichierAtomique, TargetsThatCannotBeWritten) {
  for (const auto& [nom, ecrire_avec] : ecrivains()) {
    SCOPED_TRACE(nom);
    QTemporaryDir dossier;
    // A folder in the target's place cannot be replaced by a file.
    ASSERT_TRUE(QDir(dossier.path()).mkpath("dossier.csv/dedans"));
    EXPECT_FALSE(ecrire_avec(dossier.filePath("dossier.csv"), "abc", true));
    EXPECT_EQ(contenu_dossier(dossier.path()), QStringList{"dossier.csv"});
    EXPECT_EQ(contenu_dossier(dossier.filePath("dossier.csv")), QStringList{"dedans"});
    // A missing folder, and a file where a folder should be.
    EXPECT_FALSE(ecrire_avec(dossier.filePath("absent/mesures.csv"), "abc", true));
    ecrire(dossier.filePath("fichier"), "f");
    EXPECT_FALSE(ecrire_avec(dossier.filePath("fichier/mesures.csv"), "abc", true));
    // The file standing where a folder is expected is left unchanged.
    EXPECT_EQ(lire(dossier.filePath("fichier")), "f");
  }
}

TEST(FichierAtomique, ReadOnlyFolderOrFileIsKept) {
  QTemporaryDir dossier;
  const QString cible = dossier.filePath("mesures.csv");
  ecrire(cible, "ancien");
  // A read-only folder (0555) lets no temporary file be made beside the target.
  ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0555), 0);
  QFile essai(dossier.filePath("essai"));
  // If this write succeeds, permissions do not bind this user, so the folder is made writable
  // again before skipping.
  if (essai.open(QIODevice::WriteOnly)) {  // the superuser writes anywhere
    essai.remove();
    ::chmod(QFile::encodeName(dossier.path()).constData(), 0755);
    GTEST_SKIP() << "permissions are not enforced for this user";
  }
  for (const auto& [nom, ecrire_avec] : ecrivains()) {
    SCOPED_TRACE(nom);
    EXPECT_FALSE(ecrire_avec(cible, "nouveau", true));
    EXPECT_EQ(lire(cible), "ancien");
    EXPECT_EQ(contenu_dossier(dossier.path()), QStringList{"mesures.csv"});
  }
  ::chmod(QFile::encodeName(dossier.path()).constData(), 0755);

  // A read-only file in a writable folder is refused too, as a file held open would be.
  ASSERT_EQ(::chmod(QFile::encodeName(cible).constData(), 0444), 0);
  for (const auto& [nom, ecrire_avec] : ecrivains()) {
    SCOPED_TRACE(nom);
    EXPECT_FALSE(ecrire_avec(cible, "nouveau", true));
    EXPECT_EQ(lire(cible), "ancien");
    EXPECT_EQ(contenu_dossier(dossier.path()), QStringList{"mesures.csv"});
  }
}

// The callback gets an empty temporary file in the target's folder under another name. After
// success that file is gone, and the target keeps its 0640 mode.
TEST(FichierAtomique, NamedTemporaryIsBesideTheTargetAndKeepsItsPermissions) {
  QTemporaryDir dossier;
  const QString cible = dossier.filePath("classeur.xlsx");
  ecrire(cible, "ancien");
  ASSERT_EQ(::chmod(QFile::encodeName(cible).constData(), 0640), 0);
  QString vu;
  ASSERT_TRUE(ecrire_par_fichier_temporaire(cible, [&](const QString& temporaire) {
    vu = temporaire;
    EXPECT_EQ(QFileInfo(temporaire).absolutePath(), QFileInfo(cible).absolutePath());
    EXPECT_NE(QFileInfo(temporaire).fileName(), "classeur.xlsx");
    EXPECT_EQ(QFileInfo(temporaire).size(), 0);
    QFile f(temporaire);
    return f.open(QIODevice::WriteOnly) && f.write("nouveau") == 7;
  }));
  EXPECT_FALSE(QFileInfo::exists(vu));
  EXPECT_EQ(lire(cible), "nouveau");
  struct stat etat {};
  ASSERT_EQ(::stat(QFile::encodeName(cible).constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0640u);

  // A new file gets the usual permissions, not those of a private temporary file.
  const mode_t masque = ::umask(022);
  const QString neuf = dossier.filePath("neuf.xlsx");
  ASSERT_TRUE(ecrire_par_fichier_temporaire(neuf, [](const QString& t) {
    QFile f(t);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
  }));
  ::umask(masque);
  ASSERT_EQ(::stat(QFile::encodeName(neuf).constData(), &etat), 0);
  // 0644 is 0666 under umask 022, the mode of a file created the ordinary way.
  EXPECT_EQ(etat.st_mode & 0777, 0644u);
}

}  // namespace
