#pragma once
// Rules of the settings dialog that need no widget: interval correction, duration,
// temperature and size texts, and the digit-only entry filter.
#include <QString>
#include <cstdint>
#include <optional>

// The interval and duration fields take at most this many digits.
inline constexpr int chiffres_maxi_saisie = 6;

// True when `texte` may stand in the interval or duration field: empty, or only the
// digits 0 to 9, at most six of them.
bool filtre_chiffres(const QString& texte);

// Sampling interval from the interval field's text. With several probes the board sends
// a line every 2 seconds, so the interval is then even and at least 2; with one probe
// it is at least 1. An empty text gives the smallest interval. The result never has
// more than six digits (999999 becomes 999998 with several probes).
int intervalle_corrige(const QString& texte, int nbr_calvimo);

// Seconds in one unit of the time axis: 60 for "minute(s)", otherwise 1.
int facteur_conversion_unite(const QString& unite);

// Total duration in seconds from the duration field's text and the unit's factor;
// nothing when the field is empty (no duration set).
std::optional<int64_t> duree_en_secondes(const QString& texte, int facteur_conversion);

// The duration field's text for a stored duration: empty for 0, otherwise the whole
// part of the duration in the unit.
QString texte_duree(int64_t valeur_duree_saisie, int facteur_conversion);

// Reads a temperature text of the form: optional minus, digits with at most one decimal
// point, at least one digit. Anything else (comma, plus sign, exponent, blanks) and
// numbers too large to hold give nothing.
std::optional<double> lire_temperature(const QString& texte);

// What the chart's temperature axis can show. Its axis keeps its old range when asked
// for a span of 1e250 or more, or of 1e-280 or less, or for bounds whose ratio does not
// hold in a double. A bound below half the widest span always fits with any other.
inline constexpr double temperature_limite = 5e249;
inline constexpr double ecart_temperatures_mini = 1e-280;
inline constexpr double ecart_temperatures_maxi = 1e250;
bool temperature_affichable(double t);
bool plage_affichable(double mini, double maxi);

enum class RefusTemperature { aucun, mini_vide, mini_invalide, maxi_vide, maxi_invalide, plage };

// Checks the two temperature texts in order: minimum, maximum, then the range. A bound
// too large for the chart counts as not a number, like one too large to hold; a range
// the chart cannot show counts as a maximum not above the minimum.
RefusTemperature verifier_temperatures(const QString& mini, const QString& maxi);

// The message shown for a refusal (empty for `aucun`).
QString message_refus(RefusTemperature refus);

// Font size from a size box's text: a whole number from 1 to 200, blanks around it allowed.
inline constexpr int taille_police_maxi = 200;
std::optional<int> lire_taille(const QString& texte);
QString message_taille_invalide();
