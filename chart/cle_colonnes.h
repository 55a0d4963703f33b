#pragma once
// What a fold of a series into pixel columns is keyed on: the time range the columns
// split, where they sit and how many, the columns kept on either side of it (where a
// sample's stroke still reaches into the axes), and the version of the series.
#include <cstdint>

struct CleColonnes {
  double x_min = 0, x_max = 0;
  int px_gauche = 0, largeur = -1, marge = 0;
  uint64_t version = 0;
  bool operator==(const CleColonnes&) const = default;
};
