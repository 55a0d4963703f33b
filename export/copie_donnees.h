#pragma once
// The copy of the series that every export works on, taken under `verrou_mesures`.
#include "export/donnees_export.h"

class App;

// Copies the times and the shown curves under the lock and releases it at once; also
// takes the settings the workbook repeats (title, y range, colours).
DonneesExport copier_donnees_export(App& app);
