// The window that lists the missions that drop a material, and the one that confirms a mission.
#pragma once

#include "hangar/small_windows.h"

namespace sortie {

// Lists the missions for `matel_mission_id`. It stands still beneath the start window.
class ui_matelmissionselect : public Subwindow {
 public:
  using Subwindow::Subwindow;

 private:
  void on_frame(int frame) override;
  void main_script();
  void show();
  void close();

  Clip& slot(int index) const { return child(numbered("btn", index + 1)); }

  int item_id = 0;
  HandlerId handler_ = 0;
};

// The frames of the start window `ui_missionstart`, which the hub plays.
namespace start_frame {
constexpr int closed = 2;
constexpr int opening = 3;
constexpr int open = 5;
constexpr int closing = 6;
}  // namespace start_frame

// The start window's content: the briefing, with yes and no.
class ui_missionstart_main : public HangarClip {
 public:
  using HangarClip::HangarClip;

  void main_script();
};

}  // namespace sortie
