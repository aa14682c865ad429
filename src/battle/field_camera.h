#pragma once

#include <optional>

#include "core/root.h"

namespace sortie {

// Scrolls and zooms the battle field. It glides after the record's camera target, draws back as the
// locked enemy gets farther away, and never shows anything beyond the stage's camera limits.
class FieldCamera {
 public:
  FieldCamera(CTRL_PR& root, Clip& field);

  // The distance is that of the locked enemy, as a share of the lock range.
  void ctrl_camera(const Clip& stage_main, Point mech, std::optional<double> lock_distance);

 private:
  void zoom(std::optional<double> lock_distance);
  void scroll(const Clip& stage_main, Point mech);
  void shift_distant_layers(const Clip& stage_main) const;

  CTRL_PR& global;
  Clip& battle_field;
  const double display_scale_min;  // An armor that locks on from afar sees farther.
  double camera_temp2 = 0;         // The zoom. A battle opens on the widest view and closes in.
  Point camera_point;
};

}  // namespace sortie
