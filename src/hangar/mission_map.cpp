/*
 * Turns saved progress into a map of mission markers, and touches into panning or a mission
 * choice. The field lays out its markers and places itself once, on its setup frame. The screen's
 * script handles the rest: while the map is open it passes taps on and adds the drag or glide, and
 * last of all it holds the map inside its bounds.
 */
#include "hangar/mission_map.h"

#include "hangar/list_window.h"

namespace sortie {
namespace {

enum MarkerLook : int { marker_open = 1, marker_locked = 2, marker_cleared = 3 };

constexpr Point map_focus = {315, 185};
constexpr Rect pan_bounds = {.left = -830, .top = -500, .right = 60, .bottom = 50};

// A speed below one pixel becomes 0, so that a glide ends: 2 slows to 1.54, 1.18 and then 0.91,
// which is cut to 0.
double glided(double speed) {
  const double slower = speed / glide_friction;
  return std::abs(slower) < 1 ? 0 : slower;
}

}  // namespace

void ui_mainmenu_mission_field::on_frame(int frame) {
  if (frame != frame_setup) return;
  int temp_newest_mission = 1;
  for (int mission = 1; mission <= mission_count; ++mission) {
    const bool reached = mission == 1 || global.cleared_mission[mission - 1] == 1;
    const MarkerLook uncleared = reached ? marker_open : marker_locked;
    if (reached) temp_newest_mission = mission;
    marker(mission).goto_and_stop(global.cleared_mission[mission] == 1 ? marker_cleared
                                                                       : uncleared);
    marker(mission).text("nums").set(numbered("", mission));
  }
  const Clip& newest = marker(temp_newest_mission);
  // The marker's place is relative to the map, so a marker at x 500 puts the map at 315 - 500 =
  // -185.
  move_to({map_focus.x - newest.x, map_focus.y - newest.y});
}

void ui_mainmenu_mission_field::select_mission_script() {
  for (int mission = 1; mission <= mission_count; ++mission) {
    if (global.tapped(marker(mission))) return choose_mission(mission);
  }
}

void ui_mainmenu_mission_main::main_script() {
  if (global.tutorial_now) return;
  if (global.mission_start == MissionStart::map_open) {
    if (tapped("fieldmask")) fieldmap.select_mission_script();
    pan();
  }
  if (tapped("btn_back")) global.menu_id = menu_id_equip;
  fieldmap.x = std::clamp<double>(fieldmap.x, pan_bounds.left, pan_bounds.right);
  fieldmap.y = std::clamp<double>(fieldmap.y, pan_bounds.top, pan_bounds.bottom);
}

void ui_mainmenu_mission_main::pan() {
  fieldmap_mov_x = global.touch_flg ? global.touch_x_dif2 : glided(fieldmap_mov_x);
  fieldmap_mov_y = global.touch_flg ? global.touch_y_dif2 : glided(fieldmap_mov_y);
  fieldmap.x += fieldmap_mov_x;
  fieldmap.y += fieldmap_mov_y;
}

}  // namespace sortie
