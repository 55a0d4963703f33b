#pragma once
// The workbook of the series: one sheet "Calvimo" with a banner, the logo, the times and
// the shown curves in columns, and a smooth scatter chart drawn from those columns with
// the live chart's title, temperature range and curve colours. Rows are written in order,
// so the writer keeps a constant, small memory whatever the length of the series.
#include <string>

#include "export/donnees_export.h"

// Writes the workbook to `chemin` (UTF-8). Returns false when a step fails, or when no
// curve is shown (a chart without series is not worth a file); what was written then is
// left to the caller to throw away.
bool ecrire_classeur_xlsx(const std::string& chemin, const DonneesExport& donnees,
                          const std::string& chemin_logo = "images/logo_excel.png");

// A bound of the y axis from its validated text ("-10", "25.5"); false when the text is
// not a plain finite number, and the bound is then left to the spreadsheet.
bool lire_borne(const std::string& texte, double& valeur);
