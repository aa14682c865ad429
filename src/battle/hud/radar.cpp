/*
 * Places the radar's dots and turns and stretches the arrow to the locked enemy. A dot is known
 * only by its index, so births and deletions must follow the enemy list step by step.
 */
#include "battle/hud/radar.h"

#include <algorithm>

namespace sortie {
namespace {

constexpr double birth_scale = 6;
constexpr double field_pixels_per_unit = 20;
constexpr Point radar_reach = {47, 27};  // Farther enemies sit on the edge.
constexpr int boss_size = 2;
constexpr double longest_arrow = 100;

}  // namespace

void ui_radar::born_radar_point(double x, double y, int size) {
  Clip& dot = add_child("radar_point", 1);
  dot.move_to({x / birth_scale, y / birth_scale});
  if (size >= boss_size) dot.scaleX = dot.scaleY = 2;
  radar_points.push_back(&dot);
}

void ui_radar::radar_script(size_t index, double dx, double dy) {
  // An offset of 400 pixels lands 20 units out; one of 2000 would land at 100 and is held at 47.
  radar_points.at(index)->move_to(
      {std::clamp(dx / field_pixels_per_unit, -radar_reach.x, radar_reach.x),
       std::clamp(dy / field_pixels_per_unit, -radar_reach.y, radar_reach.y)});
}

void ui_radar::delete_radar_point(size_t index) {
  remove_child(*radar_points.at(index));
  radar_points.erase(radar_points.begin() + static_cast<std::ptrdiff_t>(index));
}

void ui_tgt_arrow::main_script() {
  const bool locked = global.tgt_enemy_id != no_target;
  main.set_visible(locked);
  if (!locked) return;
  // Written back, so later readers of tgt_dist also get at most 100.
  global.tgt_dist = std::clamp(global.tgt_dist, 0.0, longest_arrow);
  main.rotation = -global.tgt_rot;
  shaft.scaleX = global.tgt_dist;
}

}  // namespace sortie
