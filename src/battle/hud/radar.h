// The two instruments that show where the enemies are.
#pragma once

#include <vector>

#include "core/root.h"

namespace sortie {

// One dot for each enemy, with the mech in the middle. The battle manager keeps the dots parallel
// to its enemy list, so an enemy's index is also its dot's.
class ui_radar : public Clip {
 public:
  using Clip::Clip;

  // A size of 2 or more is a boss, whose dot is twice as large.
  void born_radar_point(double x, double y, int size);
  // The offset is the enemy's from the mech, in field pixels.
  void radar_script(size_t index, double dx, double dy);
  void delete_radar_point(size_t index);

  std::vector<Clip*> radar_points;
};

// Points from the middle of the radar at the locked enemy, and grows with the distance.
class ui_tgt_arrow : public GameClip {
 public:
  using GameClip::GameClip;

  void main_script();

 private:
  Clip& main = child("main");
  Clip& shaft = child("main.main");
};

}  // namespace sortie
