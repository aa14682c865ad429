// What the hangar's start window and the battle's pause menu both say about a mission.
#pragma once

#include "core/root.h"

namespace sortie {

// Turns a `ui_mission_info` clip to this mission's page.
void show_mission_info(Clip& info, int mission);

// The materials that the chosen mission can drop. It keeps itself up to date wherever it is placed.
class ui_dropitems : public GameClip {
 public:
  using GameClip::GameClip;

 private:
  void on_frame(int frame) override;
  void main_script();
};

}  // namespace sortie
