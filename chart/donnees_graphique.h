#pragma once
// The chart's own full-resolution copy of the drawn series: the times converted to the
// unit of the time axis and the three temperature series. It is appended to at each
// redraw (only the new samples are copied) and rebuilt when the series were emptied or
// the unit changed. Only the GUI thread changes it; during a draw, the curves' threads
// read it while the GUI thread waits for them.
#include <cstddef>
#include <cstdint>
#include <vector>

struct DonneesGraphique {
  std::vector<double> liste_temps;
  std::vector<double> temperatures[3];
  uint64_t generation = 0;
  int facteur = 0;
  // Bumped at every rebuild, so what the chart keeps of the curves knows it is stale.
  uint64_t version = 0;
};
