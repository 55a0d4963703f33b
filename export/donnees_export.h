#pragma once
// What the exports work on: a copy of the series taken under the lock, reduced to the
// curves that are shown, plus the few settings the workbook's chart repeats. Holds no
// widget and no lock, so the text builders and the workbook builder can be tested alone.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ColonneExport {
  int numero = 1;               // curve number, 1 to 3
  std::vector<double> valeurs;  // parallel to DonneesExport::temps
  std::string couleur;          // "#rrggbb"
};

struct DonneesExport {
  int nbr_calvimo = 1;
  std::vector<int64_t> temps;
  // The shown curves in ascending order (with one probe, always curve 1).
  std::vector<ColonneExport> colonnes;

  // Only the workbook reads these (UTF-8).
  std::string titre;
  std::string temperature_mini = "0";
  std::string temperature_maxi = "100";

  size_t nombre_echantillons() const { return temps.size(); }
};

// Picks the columns to export from the series: with one probe curve 1 always; with two
// or three the curves whose flag is set, never one beyond the probe count. Every row of
// the result has all its temperatures (a shorter list cuts the rows).
// The caller fills in the colours and the workbook settings.
DonneesExport selectionner_colonnes(int nbr_calvimo, const std::vector<int64_t>& temps,
                                    const std::array<const std::vector<double>*, 3>& temperatures,
                                    const std::array<bool, 3>& affichage);

// Decimal whole number: 0, 12, 3600. Appends to `sortie`.
void ajouter_texte_temps(std::string& sortie, int64_t temps);
// Shortest plain decimal text that reads back as the same double, with at least one
// decimal: 21.5, -0.5, 20.0. Appends to `sortie`.
void ajouter_texte_temperature(std::string& sortie, double valeur);

std::string texte_temps(int64_t temps);
std::string texte_temperature(double valeur);
