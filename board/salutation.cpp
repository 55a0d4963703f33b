#include "board/salutation.h"

#include <QStringDecoder>

#include "board/regles_ligne.h"

namespace {

// The line without its surrounding ASCII white space, decoded as UTF-8; nothing when
// the bytes are not valid UTF-8.
std::optional<QString> texte_ligne(const QByteArray& ligne) {
  QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QByteArray nette = ligne.trimmed();
  QString texte = decodeur.decode(nette);
  if (decodeur.hasError()) return std::nullopt;
  return texte;
}

}  // namespace

bool Salutation::lire_ligne(const QByteArray& ligne) {
  if (etat_ == Etat::terminee) return true;
  const std::optional<QString> texte = texte_ligne(ligne);
  if (etat_ == Etat::attente_nombre) {
    const QByteArray nette = ligne.trimmed();
    const std::optional<int64_t> nombre =
        texte ? lire_entier(std::string_view(nette.constData(), nette.size())) : std::nullopt;
    if (nombre && *nombre >= 1 && *nombre <= 3) {
      nbr_calvimo_ = static_cast<int>(*nombre);
      etat_ = Etat::terminee;
      return true;
    }
    // Not a count the program can serve: the greeting starts over and needs a new
    // "Ok" (a board that restarts sends its greeting again). This line may be it.
    etat_ = Etat::attente_ok;
  }
  if (texte && *texte == QLatin1String("Ok")) etat_ = Etat::attente_nombre;
  return false;
}
