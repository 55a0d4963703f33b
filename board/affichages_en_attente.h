#pragma once
// What the reader has to show, waiting for the GUI thread. Newer values replace the
// ones not shown yet, so a GUI thread that falls behind finds at most one batch, with
// at most one chart redraw in it.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "board/regle_echantillonnage.h"

class AffichagesEnAttente {
 public:
  struct Lot {
    std::array<std::optional<QString>, 3> textes;  // value-button texts
    // What a recording shows, for the recording of this generation only.
    Point point = Point::inchange;   // red dot
    std::optional<int64_t> horloge;  // clock value
    bool arret_automatique = false;  // stop_enregistrement to run
    uint64_t generation = 0;         // generation_enregistrement of the lines above
    bool redessiner = false;         // chart redraw
  };

  // `poster` asks the GUI thread to call prendre() soon; it is called once per batch.
  explicit AffichagesEnAttente(std::function<void()> poster) : poster_(std::move(poster)) {}

  // Reader side: the effects of one handled line, computed during the recording of
  // generation `generation`.
  void publier(const std::array<QString, 3>& textes, int nbr_textes, const EffetLigne& effet, uint64_t generation);

  // GUI side: takes the waiting batch; the next publication posts again.
  Lot prendre();

 private:
  std::mutex verrou_;
  Lot lot_;
  bool poste_ = false;
  std::function<void()> poster_;
};
