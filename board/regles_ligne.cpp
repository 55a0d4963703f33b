/*
 * Reads the board's measurement lines and builds the value-button texts. lire_mesure reads a
 * line's fields: field 0 goes through lire_entier and the next nbr_calvimo fields through
 * lire_reel. lire_reel checks the characters by hand, then hands the unsigned digits to
 * convertir_decimal. Each reader returns nothing rather than a partial value, so one bad field
 * drops the whole line.
 */
#include "board/regles_ligne.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool est_blanc(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool est_chiffre(char c) {
  return c >= '0' && c <= '9';
}

QString prefixe(int nbr_calvimo, int sonde) {
  // With one probe the subscript is left out, so sonde plays no part.
  if (nbr_calvimo == 1) return QStringLiteral("T = ");
  // Subscript digits one to three: U+2081..U+2083.
  return QStringLiteral("T") + QChar(static_cast<char16_t>(0x2080 + sonde)) + QStringLiteral(" = ");
}

}  // namespace

std::vector<std::string_view> decouper_champs(std::string_view ligne) {
  std::vector<std::string_view> champs;
  size_t i = 0;
  while (i < ligne.size()) {
    while (i < ligne.size() && est_blanc(ligne[i])) ++i;
    const size_t debut = i;
    while (i < ligne.size() && !est_blanc(ligne[i])) ++i;
    // Each pass skips a run of blanks, then takes the run that follows; a trailing blank run
    // leaves i equal to debut, so no empty field is added. Example: "  12 3 " gives "12" and "3".
    if (i > debut) champs.push_back(ligne.substr(debut, i - debut));
  }
  return champs;
}

std::optional<int64_t> lire_entier(std::string_view texte) {
  bool negatif = false;
  if (!texte.empty() && (texte.front() == '+' || texte.front() == '-')) {
    negatif = texte.front() == '-';
    texte.remove_prefix(1);
  }
  if (texte.empty()) return std::nullopt;
  // The one sign was already removed, so "--5" or "+-5" fails here.
  for (char c : texte)
    if (!est_chiffre(c)) return std::nullopt;
  // Read the magnitude as unsigned so that INT64_MIN stays readable.
  uint64_t grandeur = 0;
  auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), grandeur);
  if (erreur != std::errc() || fin != texte.data() + texte.size()) return std::nullopt;
  constexpr uint64_t max_positif = static_cast<uint64_t>(INT64_MAX);
  if (negatif) {
    // When negative, the magnitude may reach INT64_MAX + 1; that exact value cannot be negated as
    // an int64_t, so it maps straight to INT64_MIN.
    if (grandeur > max_positif + 1) return std::nullopt;
    return grandeur == max_positif + 1 ? INT64_MIN : -static_cast<int64_t>(grandeur);
  }
  if (grandeur > max_positif) return std::nullopt;
  return static_cast<int64_t>(grandeur);
}

std::optional<double> lire_reel(std::string_view texte) {
  bool negatif = false;
  if (!texte.empty() && (texte.front() == '+' || texte.front() == '-')) {
    negatif = texte.front() == '-';
    texte.remove_prefix(1);
  }
  size_t chiffres = 0, points = 0;
  // Counting instead of parsing lets ".5" and "5." through, while "." (no digit) and "1.2.3" (two
  // points) fail at the next check.
  for (char c : texte) {
    if (est_chiffre(c))
      ++chiffres;
    else if (c == '.')
      ++points;
    else
      return std::nullopt;
  }
  if (chiffres == 0 || points > 1) return std::nullopt;
  const std::optional<double> valeur = convertir_decimal(texte);
  if (!valeur) return std::nullopt;
  // The sign is applied after conversion, so "-0" reads as -0.0.
  return negatif ? -*valeur : *valeur;
}

std::optional<double> convertir_decimal(std::string_view chiffres) {
  double valeur = 0;
  const auto [fin, erreur] =
      std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur, std::chars_format::fixed);
  // from_chars must consume the whole text, even when it reports the value out of range.
  if (fin != chiffres.data() + chiffres.size()) return std::nullopt;
  if (erreur == std::errc::result_out_of_range) {
    // Out of range with no non-zero digit before the point is an underflow: a finite 0.
    const std::string_view entiere = chiffres.substr(0, chiffres.find('.'));
    // An empty whole part, as in ".5", also counts as zero here. Example: "0." followed by 400
    // zeros and a 1 reads as 0.0, while a 400-digit whole part gives nothing.
    if (entiere.find_first_not_of('0') == std::string_view::npos) return 0.0;
    return std::nullopt;
  }
  if (erreur != std::errc() || !std::isfinite(valeur)) return std::nullopt;
  return valeur;
}

std::optional<Mesure> lire_mesure(const std::vector<std::string_view>& champs, int nbr_calvimo) {
  if (nbr_calvimo < 1 || nbr_calvimo > 3) return std::nullopt;
  // With 3 probes a line needs at least 4 fields: the board time, then one field per probe.
  if (champs.size() < static_cast<size_t>(1 + nbr_calvimo)) return std::nullopt;
  Mesure mesure;
  const auto date = lire_entier(champs[0]);
  if (!date) return std::nullopt;
  mesure.date = *date;
  for (int i = 0; i < nbr_calvimo; ++i) {
    const auto dixiemes = lire_reel(champs[1 + i]);
    if (!dixiemes) return std::nullopt;
    // The board sends tenths: "235" becomes 23.5.
    mesure.temperatures[i] = *dixiemes / 10;
  }
  return mesure;
}

QString texte_valeur(int nbr_calvimo, int sonde, double valeur) {
  // printf rounds the exact binary value to the nearest tenth, as the board's readers expect.
  char nombre[512];  // the widest double with one decimal takes 312 characters
  std::snprintf(nombre, sizeof nombre, "%.1f", valeur);
  return prefixe(nbr_calvimo, sonde) + QString::fromLatin1(nombre) + QStringLiteral(" °C");
}

QString texte_valeur_attente(int nbr_calvimo, int sonde) {
  return prefixe(nbr_calvimo, sonde) + QStringLiteral("..... °C");
}
