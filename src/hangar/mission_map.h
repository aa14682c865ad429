// The mission screen: a map that is dragged about, with a marker for each mission.
#pragma once

#include "hangar/hangar_clip.h"

namespace sortie {

// The map. It opens centred on the mission to play next.
class ui_mainmenu_mission_field : public HangarClip {
 public:
  using HangarClip::HangarClip;

  // Only boxes are tested; a locked marker can't be picked because it has none.
  void select_mission_script();

 private:
  void on_frame(int frame) override;
  Clip& marker(int mission) const { return child(numbered("stg_mission", mission)); }
};

class ui_mainmenu_mission_main : public ScreenBody {
 public:
  using ScreenBody::ScreenBody;

 private:
  void set_up() override { fieldmap.move_to({}); }
  void main_script() override;
  void pan();

  ui_mainmenu_mission_field& fieldmap = child<ui_mainmenu_mission_field>("fieldmap");
  double fieldmap_mov_x = 0;
  double fieldmap_mov_y = 0;
};

}  // namespace sortie
