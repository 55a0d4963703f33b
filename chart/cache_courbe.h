#pragma once
// What the on-screen chart keeps of one curve between redraws: its column reductions in
// line and cross mode and its picture.
#include "chart/croix_courbe.h"
#include "chart/image_gardee.h"
#include "chart/reduction_colonnes.h"

struct CacheCourbe {
  ReductionColonnes lignes;
  ReductionCroix croix;
  ImageGardee image;
};
