#include "export/fichier_atomique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace {

// Creates an empty file with a name nobody else holds, beside the target.
QString creer_fichier_temporaire(const QString& cible) {
  const QFileInfo info(cible);
  const QString prefixe = info.absoluteDir().filePath(info.fileName());
  for (int essai = 0; essai < 100; ++essai) {
    const QString nom =
        QStringLiteral("%1.%2.tmp").arg(prefixe).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QFile fichier(nom);
    if (fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return nom;
    // Try another name only when this one was taken.
    if (!QFileInfo::exists(nom)) return {};
  }
  return {};
}

// The content must be on the disk before the rename makes it the target.
bool synchroniser(const QString& chemin) {
#ifdef Q_OS_WIN
  Q_UNUSED(chemin);
  return true;  // MOVEFILE_WRITE_THROUGH flushes on Windows
#else
  const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
#endif
}

// The file a name leads to through its symbolic links, as QSaveFile finds it: a link is
// written through and stays a link. A link to nothing yet leads to the file it names; a
// loop of links leads nowhere and the name is taken as it is.
QString fichier_final(const QString& chemin) {
  QFileInfo info(chemin);
  if (!info.isSymLink()) return chemin;
  int profondeur = 128;
  while (--profondeur && info.isSymLink()) info.setFile(info.symLinkTarget());
  return profondeur > 0 ? info.filePath() : chemin;
}

}  // namespace

bool ecrire_fichier_atomique(const QString& chemin, const std::function<bool(QIODevice&)>& ecrire) {
  QSaveFile fichier(chemin);
  // Never fall back to writing the target in place.
  fichier.setDirectWriteFallback(false);
  if (!fichier.open(QIODevice::WriteOnly)) return false;
  // Flush first: the last buffered write can fail on a full disk, and commit() would
  // then still replace the target with what reached the disk.
  if (!ecrire(fichier) || !fichier.flush() || fichier.error() != QFileDevice::NoError) {
    fichier.cancelWriting();
    return false;  // the destructor removes the temporary file
  }
  return fichier.commit();
}

bool ecrire_octets_atomique(const QString& chemin, const QByteArray& octets) {
  return ecrire_fichier_atomique(chemin, [&](QIODevice& fichier) { return fichier.write(octets) == octets.size(); });
}

bool ecrire_par_fichier_temporaire(const QString& nom, const std::function<bool(const QString&)>& ecrire) {
  const QString chemin = fichier_final(nom);
  const QFileInfo cible(chemin);
  if (cible.isDir() || (cible.exists() && !cible.isWritable())) return false;
  const QString temporaire = creer_fichier_temporaire(chemin);
  if (temporaire.isEmpty()) return false;

  bool ok = ecrire(temporaire) && synchroniser(temporaire);
  if (ok && cible.exists()) QFile::setPermissions(temporaire, QFile::permissions(chemin));
  ok = ok && remplacer_fichier(temporaire, chemin);
  if (!ok) QFile::remove(temporaire);
  return ok;
}

bool remplacer_fichier(const QString& source, const QString& cible) {
#ifdef Q_OS_WIN
  const QString src = QDir::toNativeSeparators(source);
  const QString dst = QDir::toNativeSeparators(cible);
  return MoveFileExW(reinterpret_cast<LPCWSTR>(src.utf16()), reinterpret_cast<LPCWSTR>(dst.utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0;
#endif
}
