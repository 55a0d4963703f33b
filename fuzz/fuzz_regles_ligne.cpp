// A board line as the reader thread gets it: split into fields, each field read as a
// board time and as a temperature, the measurement read for one to three probes, and the
// value texts built from what was read.
#include <cmath>
#include <cstring>
#include <string>

#include "board/regles_ligne.h"
#include "fuzz/fuzz_commun.h"

namespace {

bool blanc(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool chiffre(char c) {
  return c >= '0' && c <= '9';
}

// Board time: an optional sign, then decimal digits only, within 64 bits.
std::optional<int64_t> entier_attendu(std::string_view t) {
  bool negatif = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negatif = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  __int128 v = 0;
  for (char c : t) {
    if (!chiffre(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > (static_cast<__int128>(1) << 64)) return std::nullopt;
  }
  if (negatif) v = -v;
  if (v < INT64_MIN || v > INT64_MAX) return std::nullopt;
  return static_cast<int64_t>(v);
}

// Temperature: an optional sign, digits with at most one point, at least one digit; the
// value is the C library's reading of the same text.
std::optional<double> reel_attendu(std::string_view t) {
  std::string_view corps = t;
  if (!corps.empty() && (corps[0] == '+' || corps[0] == '-')) corps.remove_prefix(1);
  int chiffres = 0, points = 0;
  for (char c : corps) {
    if (chiffre(c))
      ++chiffres;
    else if (c == '.')
      ++points;
    else
      return std::nullopt;
  }
  if (chiffres == 0 || points > 1) return std::nullopt;
  const std::string texte(t);
  const double v = std::strtod(texte.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

void verifier_texte_valeur(int nbr, int sonde, double valeur) {
  const QString texte = texte_valeur(nbr, sonde, valeur);
  VERIFIER(texte.startsWith(nbr == 1 ? QStringLiteral("T = ") : QStringLiteral("T%1 = ").arg(QChar(0x2080 + sonde))));
  VERIFIER(texte.endsWith(QStringLiteral(" °C")));
  if (std::isfinite(valeur)) {
    // One decimal, whatever the magnitude.
    const QString nombre = texte.mid(nbr == 1 ? 4 : 5).chopped(3);
    VERIFIER(nombre.size() >= 3 && nombre[nombre.size() - 2] == u'.');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  Octets octets(donnees, taille);
  const std::string_view ligne = octets.tout();
  const std::vector<std::string_view> champs = decouper_champs(ligne);

  // Fields are non-empty runs of non-blank bytes, in order, inside the line, and they hold
  // every non-blank byte of it.
  size_t non_blancs = 0;
  for (char c : ligne) non_blancs += !blanc(c);
  size_t couverts = 0;
  const char* apres_precedent = ligne.data();
  for (std::string_view champ : champs) {
    VERIFIER(!champ.empty());
    VERIFIER(champ.data() >= apres_precedent && champ.data() + champ.size() <= ligne.data() + ligne.size());
    VERIFIER(champ.data() == ligne.data() || blanc(champ.data()[-1]));
    for (char c : champ) VERIFIER(!blanc(c));
    apres_precedent = champ.data() + champ.size();
    VERIFIER(apres_precedent == ligne.data() + ligne.size() || blanc(*apres_precedent));
    couverts += champ.size();
  }
  VERIFIER(couverts == non_blancs);

  // The fields joined by one blank split into the same fields.
  std::string rejointe;
  for (std::string_view champ : champs) rejointe.append(champ).append(" ");
  const std::vector<std::string_view> encore = decouper_champs(rejointe);
  VERIFIER(encore.size() == champs.size());
  for (size_t i = 0; i < champs.size(); ++i) VERIFIER(encore[i] == champs[i]);

  for (std::string_view champ : champs) {
    const std::optional<int64_t> entier = lire_entier(champ);
    VERIFIER(entier == entier_attendu(champ));
    const std::optional<double> reel = lire_reel(champ);
    const std::optional<double> attendu = reel_attendu(champ);
    VERIFIER(reel.has_value() == attendu.has_value());
    if (reel) VERIFIER(*reel == *attendu && std::signbit(*reel) == std::signbit(*attendu));
  }

  for (int nbr = 0; nbr <= 4; ++nbr) {
    const std::optional<Mesure> mesure = lire_mesure(champs, nbr);
    if (nbr < 1 || nbr > 3) {
      VERIFIER(!mesure);
      continue;
    }
    bool lisible = champs.size() >= static_cast<size_t>(1 + nbr) && lire_entier(champs[0]);
    for (int i = 0; lisible && i < nbr; ++i) lisible = lire_reel(champs[1 + i]).has_value();
    VERIFIER(mesure.has_value() == lisible);
    if (!mesure) continue;
    VERIFIER(mesure->date == *lire_entier(champs[0]));
    for (int i = 0; i < nbr; ++i) {
      VERIFIER(std::isfinite(mesure->temperatures[i]));
      VERIFIER(mesure->temperatures[i] == *lire_reel(champs[1 + i]) / 10);
      verifier_texte_valeur(nbr, i + 1, mesure->temperatures[i]);
    }
  }

  // Any double at all, the widest included, fits the value text.
  if (taille >= sizeof(double)) {
    double quelconque;
    std::memcpy(&quelconque, donnees, sizeof quelconque);
    verifier_texte_valeur(1, 1, quelconque);
    verifier_texte_valeur(3, 3, quelconque);
  }
  return 0;
}
