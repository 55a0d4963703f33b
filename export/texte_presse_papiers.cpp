/*
 * Builds the whole clipboard table in one string: a header row "t" then "T" or "Tn" per column, a
 * units row "s" then "°C" in UTF-8 per column, then one row per sample.
 */
#include "export/texte_presse_papiers.h"

#include <algorithm>

std::string texte_presse_papiers(const DonneesExport& d) {
  const size_t n = d.nombre_echantillons();
  std::string texte;
  // Estimate: 32 bytes for the two first rows, about 8 per time and 7 per temperature cell.
  texte.reserve(32 + n * (8 + 7 * d.colonnes.size()));

  texte += 't';
  for (const ColonneExport& c : d.colonnes) {
    texte += "\tT";
    if (d.nbr_calvimo > 1) texte += static_cast<char>('0' + c.numero);
  }
  texte += "\ns";
  for (size_t k = 0; k < d.colonnes.size(); ++k)
    texte +=
        "\t\xC2\xB0"
        "C";
  texte += '\n';

  std::string cellule;
  for (size_t i = 0; i < n; ++i) {
    ajouter_texte_temps(texte, d.temps[i]);
    for (const ColonneExport& c : d.colonnes) {
      cellule.clear();
      ajouter_texte_temperature(cellule, c.valeurs[i]);
      // Decimal comma, as a French spreadsheet expects when pasting.
      std::replace(cellule.begin(), cellule.end(), '.', ',');
      texte += '\t';
      texte += cellule;
    }
    texte += '\n';
  }
  return texte;
}
