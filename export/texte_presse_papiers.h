#pragma once
// The clipboard text of the series: tab-separated cells, decimal comma, a line feed
// after every row (no carriage return), a header row and a units row first.
#include <string>

#include "export/donnees_export.h"

// UTF-8 text ready for the clipboard.
std::string texte_presse_papiers(const DonneesExport& donnees);
