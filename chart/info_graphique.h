#pragma once
// Text of a hover annotation: the temperature with one decimal and the elapsed time,
// written in the unit of the chart's time axis.
#include <QString>

// Time text of `info_temps` seconds: "05 s", "02 min 05 s", "01 h 02 min 05 s" in
// minutes; whole seconds ("125 s") in seconds.
QString texte_info_temps(double info_temps, const QString& unite_saisie);

// `temps_axe` is in the unit of the time axis (seconds x facteur_conversion).
// "Température : 20.0 °C\nTemps : 02 min 05 s"
QString texte_info_graphique(double temps_axe, double temperature, int facteur_conversion, const QString& unite_saisie);
