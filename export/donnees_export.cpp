/*
 * Copies the times and the shown curves into an export set cut to the shortest list, and writes
 * times and temperatures as plain decimal text; the appending forms do the work and the string
 * forms wrap them.
 */
#include "export/donnees_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>

DonneesExport selectionner_colonnes(int nbr_calvimo, const std::vector<int64_t>& temps,
                                    const std::array<const std::vector<double>*, 3>& temperatures,
                                    const std::array<bool, 3>& affichage) {
  DonneesExport d;
  d.nbr_calvimo = nbr_calvimo;
  size_t n = temps.size();
  for (int k = 1; k <= 3; ++k) {
    // With one probe or fewer, only curve 1 counts; otherwise each curve up to the probe count
    // whose flag is set.
    const bool montree = nbr_calvimo <= 1 ? k == 1 : (k <= nbr_calvimo && affichage[k - 1]);
    if (!montree) continue;
    const std::vector<double>& source = *temperatures[k - 1];
    // n shrinks to the shortest shown list: 100 times and a curve of 98 samples give 98 rows.
    n = std::min(n, source.size());
    ColonneExport colonne;
    colonne.numero = k;
    d.colonnes.push_back(std::move(colonne));
  }
  // Copying waits until after the loop so the times and every column use the final n.
  d.temps.assign(temps.begin(), temps.begin() + static_cast<std::ptrdiff_t>(n));
  for (ColonneExport& colonne : d.colonnes) {
    const std::vector<double>& source = *temperatures[colonne.numero - 1];
    colonne.valeurs.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return d;
}

void ajouter_texte_temps(std::string& sortie, int64_t temps) {
  char tampon[24];
  // 24 characters hold any int64, its minus sign included.
  auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, temps);
  (void)erreur;
  sortie.append(tampon, fin);
}

void ajouter_texte_temperature(std::string& sortie, double valeur) {
  if (!std::isfinite(valeur)) {
    sortie += std::isnan(valeur) ? "nan" : (valeur < 0 ? "-inf" : "inf");
    return;
  }
  // The longest shortest fixed form of a double (a subnormal) is about 330 characters.
  char tampon[400];
  auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed);
  (void)erreur;
  sortie.append(tampon, fin);
  // The fixed form of 20.0 is "20", so ".0" is added; "nan" and "inf" returned earlier never get
  // it.
  if (std::find(tampon, fin, '.') == fin) sortie += ".0";
}

std::string texte_temps(int64_t temps) {
  std::string s;
  ajouter_texte_temps(s, temps);
  return s;
}

std::string texte_temperature(double valeur) {
  std::string s;
  ajouter_texte_temperature(s, valeur);
  return s;
}
