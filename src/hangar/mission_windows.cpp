/*
 * Offers the missions that drop one material, and asks for a yes or no before a mission starts.
 * Both scripts steer by `global.mission_start`: the list pauses while it reads `chosen`, the one
 * state in which the start window acts.
 */
#include "hangar/mission_windows.h"

#include "core/mission_info.h"
#include "core/window.h"

namespace sortie {
namespace {

constexpr int slot_count = 6;
constexpr int base_unlocked = 1;
constexpr int base_locked = 2;

}  // namespace

// The content is set on the opening frame, before the script runs. The handler must come off on
// the closing frame, or it would go on taking taps and a second one would join it at the next
// opening.
void ui_matelmissionselect::on_frame(int frame) {
  Subwindow::on_frame(frame);
  if (frame == window_frame::opening) show();
  if (frame == window_frame::open) handler_ = add_frame_handler([this] { main_script(); });
  if (frame == window_frame::closing) remove_frame_handler(handler_);
}

void ui_matelmissionselect::main_script() {
  if (global.mission_start == MissionStart::chosen) return;
  if (!hangar_runs()) return close();
  show();
  for (int index = 0; index < slot_count; ++index) {
    const int mission = global.drop_mission[item_id][index];
    // Mission 0 marks an empty slot, so it is ruled out before a tap can count.
    if (mission != 0 && global.unlocked_mission[mission] != 0 && global.tapped(slot(index))) {
      choose_mission(mission);
    }
  }
  if (tapped("btn_back")) close();
}

void ui_matelmissionselect::show() {
  item_id = global.matel_mission_id;
  child("item_main").goto_and_stop(item_id);
  child("item_name").goto_and_stop(item_id);
  for (int index = 0; index < slot_count; ++index) {
    const int mission = global.drop_mission[item_id][index];
    Clip& button = slot(index);
    button.set_visible(mission != 0);
    button.goto_and_stop(mission);
    button.child("ui_btn_matelmissionselect_base")
        .goto_and_stop(global.unlocked_mission[mission] != 0 ? base_unlocked : base_locked);
  }
}

void ui_matelmissionselect::close() {
  goto_and_play(window_frame::closing);
  global.matel_mission_id = 0;
}

void ui_missionstart_main::main_script() {
  if (global.mission_start != MissionStart::chosen) return;
  // This comes before the tutorial check, so the briefing is filled in beneath a help page too.
  show_mission_info(child("ui_mission_info"), global.mission_id_now);
  if (global.tutorial_now) return;  // The tap that closes a help page must not launch the mission.
  if (tapped("btn_yes")) global.mission_start = MissionStart::confirmed;
  if (tapped("btn_no")) {
    global.mission_start = MissionStart::map_open;
    // What lies beneath wakes up in this very frame, and would pick a mission under the button.
    global.clear_tap();
  }
}

}  // namespace sortie
