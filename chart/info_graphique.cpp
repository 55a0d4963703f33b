/*
 * Builds the hover annotation's text: the temperature with one decimal through printf, and the
 * time, turned from axis units into seconds, split into hours, minutes and seconds only when the
 * unit is minutes.
 */
#include "chart/info_graphique.h"

#include <cmath>
#include <cstdio>

namespace {

// Truncation towards zero, clamped so that an absurd time cannot overflow.
long long entier(double v) {
  // NaN and infinities give 0; beyond ±9e15 the value is clamped, so the cast to long long stays
  // in range.
  if (!std::isfinite(v)) return 0;
  if (v > 9e15) return 9000000000000000LL;
  if (v < -9e15) return -9000000000000000LL;
  return static_cast<long long>(v);
}

QString deux_chiffres(long long v) {
  // Zero-padded to at least two digits; longer values keep all their digits, so 125 stays "125".
  return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString texte_info_temps(double info_temps, const QString& unite_saisie) {
  if (unite_saisie == QStringLiteral("minute(s)")) {
    // Example: 3725 s gives 1 h, then (3725 - 3600) / 60 = 2 min, then 3725 - 3600 - 120 = 5 s:
    // "01 h 02 min 05 s".
    const long long heures = entier(info_temps / 3600);
    const long long minutes = entier((info_temps - 3600.0 * heures) / 60);
    const long long secondes = entier(info_temps - 3600.0 * heures - 60.0 * minutes);
    if (heures == 0 && minutes == 0) return deux_chiffres(secondes) + QStringLiteral(" s");
    if (heures == 0)
      return deux_chiffres(minutes) + QStringLiteral(" min ") + deux_chiffres(secondes) + QStringLiteral(" s");
    return deux_chiffres(heures) + QStringLiteral(" h ") + deux_chiffres(minutes) + QStringLiteral(" min ") +
           deux_chiffres(secondes) + QStringLiteral(" s");
  }
  // Any other unit shows whole seconds, truncated towards zero.
  return deux_chiffres(entier(info_temps)) + QStringLiteral(" s");
}

QString texte_info_graphique(double temps_axe, double temperature, int facteur_conversion,
                             const QString& unite_saisie) {
  // Example: 2.5 on the axis with a factor of 60 gives 150 s.
  const double info_temps = temps_axe * facteur_conversion;
  // printf rounds exact ties to even (100.25 -> 100.2), as the one-decimal format must;
  // QString::number would round them away from zero.
  char temperature_texte[64];
  std::snprintf(temperature_texte, sizeof temperature_texte, "%.1f", temperature);
  return QStringLiteral("Température : ") + QString::fromLatin1(temperature_texte) + QStringLiteral(" °C\nTemps : ") +
         texte_info_temps(info_temps, unite_saisie);
}
