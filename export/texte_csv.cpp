/*
 * Builds the CSV bytes in a growing buffer: a header record, a units record, then one record per
 * sample with its time and each column's temperature. The buffer goes to the sink whenever it
 * reaches 64 KiB, then once more at the end, so memory holds about one piece plus one record. The
 * first failing sink call stops the writing.
 */
#include "export/texte_csv.h"

namespace {

constexpr size_t taille_morceau = 64 * 1024;

void ajouter_enregistrement(std::string& sortie, std::initializer_list<std::string_view> premiers,
                            const std::vector<std::string>& suivants) {
  bool premier = true;
  auto ajouter = [&](std::string_view champ) {
    if (!premier) sortie += ';';
    premier = false;
    sortie += champ_csv(champ);
  };
  for (std::string_view c : premiers) ajouter(c);
  for (const std::string& c : suivants) ajouter(c);
  sortie += "\r\n";
}

}  // namespace

std::string champ_csv(std::string_view champ) {
  if (champ.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(champ);
  std::string cite = "\"";
  for (char c : champ) {
    if (c == '"') cite += '"';
    cite += c;
  }
  cite += '"';
  return cite;
}

bool ecrire_csv(const DonneesExport& d, const std::function<bool(std::string_view)>& sortie) {
  std::vector<std::string> entetes, unites;
  for (const ColonneExport& c : d.colonnes) {
    std::string entete = "T";
    // With two boards, column numero 2 is headed "T2"; with one board every column is headed "T".
    if (d.nbr_calvimo > 1) entete += static_cast<char>('0' + c.numero);
    entetes.push_back(entete);
    unites.push_back(
        "\xB0"
        "C");
  }
  std::string tampon;
  // The extra 1024 bytes leave room for the record that carries the buffer past the threshold
  // before it is handed over.
  tampon.reserve(taille_morceau + 1024);
  ajouter_enregistrement(tampon, {"temps"}, entetes);
  ajouter_enregistrement(tampon, {"s"}, unites);

  const size_t n = d.nombre_echantillons();
  for (size_t i = 0; i < n; ++i) {
    // Numbers never need quoting.
    ajouter_texte_temps(tampon, d.temps[i]);
    for (const ColonneExport& c : d.colonnes) {
      tampon += ';';
      ajouter_texte_temperature(tampon, c.valeurs[i]);
    }
    tampon += "\r\n";
    if (tampon.size() >= taille_morceau) {
      if (!sortie(tampon)) return false;
      tampon.clear();
    }
  }
  // The remainder, which is empty when the last record ended a piece exactly.
  return sortie(tampon);
}

std::string texte_csv(const DonneesExport& d) {
  std::string texte;
  // This sink never fails, so the result of ecrire_csv can be ignored here.
  ecrire_csv(d, [&](std::string_view morceau) {
    texte += morceau;
    return true;
  });
  return texte;
}
