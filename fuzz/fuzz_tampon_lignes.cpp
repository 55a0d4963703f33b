// Bytes from the port in pieces of any size, some of them long runs without a line feed,
// read either line by line (the greeting) or newest line first (the acquisition loop).
// What comes out is compared with the whole stream cut at its line feeds.
#include <vector>

#include "board/regles_ligne.h"
#include "board/tampon_lignes.h"
#include "fuzz/fuzz_commun.h"

namespace {

bool a_des_champs(const QByteArray& ligne) {
  return !decouper_champs(std::string_view(ligne.constData(), static_cast<size_t>(ligne.size()))).empty();
}

// The complete lines of the whole stream, each with its line feed; an over-long one comes
// out blank. Kept up to date as the stream grows.
struct LignesAttendues {
  QByteArray flux;
  qsizetype debut = 0;  // start of the line not complete yet
  std::vector<QByteArray> lignes;

  void ajouter(const QByteArray& morceau) {
    const qsizetype avant = flux.size();
    flux += morceau;
    for (qsizetype fin = flux.indexOf('\n', avant); fin >= 0; fin = flux.indexOf('\n', fin + 1)) {
      const qsizetype longueur = fin - debut;  // line feed excluded
      lignes.push_back(longueur > TamponLignes::taille_max ? QByteArray("\n") : flux.mid(debut, longueur + 1));
      debut = fin + 1;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  Octets octets(donnees, taille);
  const bool derniere = octets.octet() & 1;
  TamponLignes tampon;
  LignesAttendues attendues;        // everything added so far
  std::vector<QByteArray> sorties;  // line by line: what came out, in order
  size_t jugees = 0;                // newest first: complete lines already taken or dropped

  while (!octets.vide()) {
    // A control byte: length of the piece, whether it is repeated into a long run, and
    // whether the reader takes lines after it.
    const uint8_t controle = octets.octet();
    const std::string_view motif = octets.morceau(controle & 0x3f);
    QByteArray morceau(motif.data(), static_cast<qsizetype>(motif.size()));
    if (controle & 0x40) morceau = morceau.repeated(100);
    tampon.ajouter(morceau);
    attendues.ajouter(morceau);
    const QByteArray& flux = attendues.flux;
    VERIFIER(tampon.ligne_partielle() == (!flux.isEmpty() && flux.back() != '\n'));
    if (!(controle & 0x80)) continue;

    if (!derniere) {
      while (std::optional<QByteArray> ligne = tampon.ligne()) sorties.push_back(*ligne);
      continue;
    }
    const std::optional<QByteArray> ligne = tampon.derniere_ligne();
    // Only the newest complete line counts, once nothing partial waits, and only once.
    std::optional<QByteArray> attendue;
    if (!tampon.ligne_partielle() && attendues.lignes.size() > jugees) {
      jugees = attendues.lignes.size();
      if (a_des_champs(attendues.lignes.back())) attendue = attendues.lignes.back();
    }
    VERIFIER(ligne == attendue);
  }

  if (!derniere) {
    while (std::optional<QByteArray> ligne = tampon.ligne()) sorties.push_back(*ligne);
    VERIFIER(sorties == attendues.lignes);
  }
  return 0;
}
