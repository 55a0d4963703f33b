#pragma once
// The CSV file of the series: ";" between fields, CR LF after every record, two header
// records then one record per sample, in Windows-1252 ("°" is the single byte 0xB0).
#include <functional>
#include <string>
#include <string_view>

#include "export/donnees_export.h"

// A field as written: in double quotes (inner quotes doubled) only when it holds ";",
// a double quote, a carriage return or a line feed.
std::string champ_csv(std::string_view champ);

// Hands the bytes to `sortie` in pieces of some tens of KiB, so a long series never sits
// in memory twice. `sortie` returns false on a write error; so does this function then.
bool ecrire_csv(const DonneesExport& donnees, const std::function<bool(std::string_view)>& sortie);

// The whole file at once.
std::string texte_csv(const DonneesExport& donnees);
