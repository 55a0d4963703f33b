#pragma once
// Reading the board's measurement lines: field splitting, number reading and the
// texts of the value buttons. No widget here.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Fields of a line, split at runs of ASCII white space (blank, tab, CR, LF, VT, FF).
std::vector<std::string_view> decouper_champs(std::string_view ligne);

// A whole number: decimal digits with an optional sign, within 64 bits.
std::optional<int64_t> lire_entier(std::string_view texte);

// A finite decimal number: optional sign, digits with an optional fractional part
// (".5" and "5." included); no exponent, no "inf" or "nan".
std::optional<double> lire_reel(std::string_view texte);
// Reads a text already known to be digits with at most one point (no sign), without
// the locale. Too small for a double reads as 0; too large is nothing.
std::optional<double> convertir_decimal(std::string_view chiffres);

struct Mesure {
  int64_t date = 0;                         // board time, whole seconds
  std::array<double, 3> temperatures = {};  // °C, only the first nbr_calvimo are set
};

// A measurement line's fields read for a board of `nbr_calvimo` probes (1 to 3).
// Nothing when the line must be ignored: too few fields, a board time that is not a
// whole number, a temperature that is not a finite decimal number. Extra fields are
// ignored. Temperatures come in tenths of a degree.
std::optional<Mesure> lire_mesure(const std::vector<std::string_view>& champs, int nbr_calvimo);

// Text of value button `sonde` (1 to 3): "T = 23.5 °C" with one probe, "T₂ = 19.8 °C"
// with two or three.
QString texte_valeur(int nbr_calvimo, int sonde, double valeur);
// The same before the first measurement: "T = ..... °C", "T₁ = ..... °C".
QString texte_valeur_attente(int nbr_calvimo, int sonde);
