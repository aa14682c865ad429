/*
 * Shows a mission's page and its possible drops by sending clips to the frame whose number is the
 * mission or material id.
 */
#include "core/mission_info.h"

namespace sortie {
namespace {

enum DropPanelFrame { frame_refresh = 2, frame_repeat = 3, frame_ended = 4 };

}  // namespace

void show_mission_info(Clip& info, int mission) {
  info.goto_and_stop(mission);
  for (const char* part : {"ui_missionicons", "text_missioninfo", "text_missioninfo_shadow"}) {
    info.child(part).goto_and_stop(mission);
  }
}

void ui_dropitems::on_frame(int frame) {
  if (frame == frame_refresh) {
    main_script();
  } else if (frame == frame_repeat) {
    global.battle_end ? goto_and_stop(frame_ended) : goto_and_play(frame_refresh);
  }
}

void ui_dropitems::main_script() {
  // Without a chosen mission the icons stay as they are.
  if (global.mission_id_now <= 0) return;
  int slot = 0;
  for (const Drop& drop : prob_mission_drop_matels[global.mission_id_now]) {
    // An empty drop hides its icon but still uses up a slot: materials 4, 0 and 7 show in icons 1
    // and 3.
    Clip& icon = child("icon_drop" + std::to_string(++slot));
    icon.set_visible(drop.material > 0);
    if (drop.material > 0) icon.goto_and_stop(drop.material);
  }
}

}  // namespace sortie
