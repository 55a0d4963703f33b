// The greeting as the board sends it, line by line: whatever comes first, the greeting
// completes on the first count line (1 to 3) that follows a line "Ok", and never changes
// afterwards.
#include <QByteArray>

#include "board/salutation.h"
#include "fuzz/fuzz_commun.h"

namespace {

// A whole number from 1 to 3: an optional sign, then digits, leading zeros allowed.
bool compte_valide(QByteArray t) {
  bool negatif = false;
  if (t.startsWith('+') || t.startsWith('-')) {
    negatif = t.front() == '-';
    t.remove(0, 1);
  }
  if (t.isEmpty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  while (t.size() > 1 && t.front() == '0') t.remove(0, 1);
  return !negatif && (t == "1" || t == "2" || t == "3");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  Octets octets(donnees, taille);
  Salutation salutation;
  bool precedente_ok = false;
  int attendu = 0;  // probe count once the greeting is complete
  while (!octets.vide()) {
    const std::string_view morceau = octets.jusqua('\n');
    // Lines arrive with their line feed.
    const QByteArray ligne = QByteArray(morceau.data(), static_cast<qsizetype>(morceau.size())) + '\n';
    const QByteArray net = ligne.trimmed();
    if (attendu == 0 && precedente_ok && compte_valide(net)) attendu = net.back() - '0';
    precedente_ok = net == "Ok";

    const bool terminee = salutation.lire_ligne(ligne);
    VERIFIER(terminee == (attendu != 0));
    VERIFIER(salutation.terminee() == terminee);
    if (terminee) VERIFIER(salutation.nbr_calvimo() == attendu);
  }
  return 0;
}
