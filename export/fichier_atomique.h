#pragma once
// Writing a file so that a failure never harms the file it replaces: the content goes to
// a temporary file in the target's folder, which takes the target's place in one atomic
// step only once it is complete. On any failure the temporary file is removed and an
// existing target keeps every byte.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// For writers that take a device (QSaveFile underneath). `ecrire` returns false on a
// failure of its own; a failed write to the device counts as one too.
bool ecrire_fichier_atomique(const QString& chemin, const std::function<bool(QIODevice&)>& ecrire);

// The same for a content made whole in memory beforehand.
bool ecrire_octets_atomique(const QString& chemin, const QByteArray& octets);

// For writers that take a file name: `ecrire` gets the name of a fresh, empty temporary
// file beside `chemin`, writes it there and returns whether it succeeded. As with
// QSaveFile, a symbolic link is written through: the file it leads to is replaced and the
// link stays.
bool ecrire_par_fichier_temporaire(const QString& chemin, const std::function<bool(const QString&)>& ecrire);

// Puts `source` in place of `cible` in one step, replacing an existing file (rename on
// POSIX, MoveFileEx on Windows; QFile::rename refuses to overwrite).
bool remplacer_fichier(const QString& source, const QString& cible);
