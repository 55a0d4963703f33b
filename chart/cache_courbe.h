#pragma once
// What the on-screen chart keeps of one curve between redraws: its column reductions in
// line and cross mode, the dense bands' outlines, its picture and the filled bands the picture shows.
#include <vector>

#include "chart/croix_courbe.h"
#include "chart/enveloppe_courbe.h"
#include "chart/image_gardee.h"
#include "chart/reduction_colonnes.h"

struct CacheCourbe {
  ReductionColonnes lignes;
  ReductionEnveloppe enveloppe;
  ProfilsBandes profils;
  ReductionCroix croix;
  ImageGardee image;
  std::vector<ProfilBande> bandes_image;
};
