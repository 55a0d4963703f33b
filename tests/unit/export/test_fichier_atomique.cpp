// Writing through a temporary file: the target is replaced whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "export/fichier_atomique.h"
#include "tests/sans_privileges.h"

namespace {

// A file that cannot be opened reads as "<illisible>", which no expected content equals, so a
// missing file is not mistaken for an empty one.
QByteArray lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

// ASSERT in a void helper ends only this helper on failure, not the calling test.
void ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenu);
}

QStringList contenu_dossier(const QString& dossier) {
  // Hidden and system entries are listed too, sorted by name, so a leftover temporary with any
  // name shows up.
  return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The two ways of writing, seen through one signature: write `contenu`, then succeed or not.
using Ecrivain = std::function<bool(const QString&, const QByteArray&, bool)>;

// Built once. Each writer succeeds only if every byte was written and `reussir` is true, so false
// simulates a failure after the content has been written.
const std::vector<std::pair<const char*, Ecrivain>>& ecrivains() {
  static const std::vector<std::pair<const char*, Ecrivain>> liste = {
      {"par peripherique",
       [](const QString& chemin, const QByteArray& contenu, bool reussir) {
         return ecrire_fichier_atomique(chemin,
                                        [&](QIODevice& d) { return d.write(contenu) == contenu.size() && reussir; });
       }},
      {"par nom de fichier",
       [](const QString& chemin, const QByteArray& contenu, bool reussir) {
         // This form hands over a path rather than an open device; the callback opens and writes
         // the file itself.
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
    ecrire(cible, QByteArray(10000, 'x'));
    // Ten thousand bytes replaced by seven: no tail of the old content may remain, and no
    // temporary may stay beside the target.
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
    // One hundred thousand bytes are written before the failure is reported; the old content must
    // survive intact.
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
    // The path goes through a regular file, which must stay untouched.
    EXPECT_FALSE(ecrire_avec(dossier.filePath("fichier/mesures.csv"), "abc", true));
    EXPECT_EQ(lire(dossier.filePath("fichier")), "f");
  }
}

TEST(FichierAtomique, ReadOnlyFolderOrFileIsKept) {
  // When this returns true, the test stops here.
  if (relance_sans_privileges()) return;
  QTemporaryDir dossier;
  const QString cible = dossier.filePath("mesures.csv");
  ecrire(cible, "ancien");
  // A read-only folder forbids creating the temporary file beside the target.
  ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0555), 0);
  QFile essai(dossier.filePath("essai"));
  if (essai.open(QIODevice::WriteOnly)) {  // the superuser writes anywhere
    essai.remove();
    ::chmod(QFile::encodeName(dossier.path()).constData(), 0755);
    ECHEC_PERMISSIONS_NON_APPLIQUEES();
    return;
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

// A name that is a symbolic link: the content goes to the file it leads to, replaced
// whole, and the link stays a link.
TEST(FichierAtomique, WritesThroughASymbolicLink) {
  for (const auto& [nom, ecrire_avec] : ecrivains()) {
    SCOPED_TRACE(nom);
    QTemporaryDir dossier;
    QDir racine(dossier.path());
    ASSERT_TRUE(racine.mkpath("ailleurs"));
    const QString cible = dossier.filePath("ailleurs/mesures.csv");
    ecrire(cible, QByteArray(10000, 'x'));
    // Checked after every write: the permissions of the file behind the link must carry over.
    ASSERT_EQ(::chmod(QFile::encodeName(cible).constData(), 0640), 0);
    // A relative link, an absolute one, and a link to a link.
    const QString lien = dossier.filePath("lien.csv");
    const QString lien_absolu = dossier.filePath("absolu.csv");
    const QString lien_de_lien = dossier.filePath("lien2.csv");
    // A relative link resolves from the link's own folder, not from the working directory.
    ASSERT_TRUE(QFile::link("ailleurs/mesures.csv", lien));
    ASSERT_TRUE(QFile::link(cible, lien_absolu));
    ASSERT_TRUE(QFile::link("lien.csv", lien_de_lien));

    for (const QString& par : {lien, lien_absolu, lien_de_lien}) {
      SCOPED_TRACE(par.toStdString());
      // Each round writes the link's own name, so each write is distinguishable; after the last
      // one the file holds "lien2.csv".
      const QByteArray contenu = QFileInfo(par).fileName().toUtf8();
      ASSERT_TRUE(ecrire_avec(par, contenu, true));
      EXPECT_EQ(lire(cible), contenu);
      EXPECT_TRUE(QFileInfo(par).isSymLink());
      EXPECT_TRUE(QFileInfo(lien).isSymLink());
      // The first link must still lead to the same file, not to a new one put in its place.
      EXPECT_EQ(QFileInfo(lien).symLinkTarget(), QFileInfo(cible).absoluteFilePath());
      struct stat etat {};
      ASSERT_EQ(::stat(QFile::encodeName(cible).constData(), &etat), 0);
      EXPECT_EQ(etat.st_mode & 0777, 0640u);
    }
    // No temporary is left either beside the links or beside the real file.
    EXPECT_EQ(contenu_dossier(dossier.path()), (QStringList{"absolu.csv", "ailleurs", "lien.csv", "lien2.csv"}));
    EXPECT_EQ(contenu_dossier(dossier.filePath("ailleurs")), QStringList{"mesures.csv"});

    // A failure leaves the file behind the link as it was.
    EXPECT_FALSE(ecrire_avec(lien, "rate", false));
    EXPECT_EQ(lire(cible), "lien2.csv");
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(contenu_dossier(dossier.filePath("ailleurs")), QStringList{"mesures.csv"});

    // A link to a file not there yet creates that file.
    const QString pendant = dossier.filePath("pendant.csv");
    // A dangling link, whose target does not exist yet.
    ASSERT_TRUE(QFile::link("ailleurs/nouveau.csv", pendant));
    ASSERT_TRUE(ecrire_avec(pendant, "neuf", true));
    EXPECT_TRUE(QFileInfo(pendant).isSymLink());
    EXPECT_EQ(lire(dossier.filePath("ailleurs/nouveau.csv")), "neuf");
  }
}

TEST(FichierAtomique, NamedTemporaryIsBesideTheTargetAndKeepsItsPermissions) {
  QTemporaryDir dossier;
  const QString cible = dossier.filePath("classeur.xlsx");
  ecrire(cible, "ancien");
  ASSERT_EQ(::chmod(QFile::encodeName(cible).constData(), 0640), 0);
  QString vu;
  // Inside the callback, the temporary file must be in the target's folder, under another name,
  // and still empty.
  ASSERT_TRUE(ecrire_par_fichier_temporaire(cible, [&](const QString& temporaire) {
    vu = temporaire;
    EXPECT_EQ(QFileInfo(temporaire).absolutePath(), QFileInfo(cible).absolutePath());
    EXPECT_NE(QFileInfo(temporaire).fileName(), "classeur.xlsx");
    EXPECT_EQ(QFileInfo(temporaire).size(), 0);
    QFile f(temporaire);
    return f.open(QIODevice::WriteOnly) && f.write("nouveau") == 7;
  }));
  // After success, the temporary file no longer exists under its own name.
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
  EXPECT_EQ(etat.st_mode & 0777, 0644u);
}

}  // namespace
