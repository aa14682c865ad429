// The help popup, the two counters of the title bar and the error window.
#pragma once

#include "hangar/hangar_clip.h"

namespace sortie {

// A window that holds the screens beneath it still from its opening to its last frame. As it is,
// this is the help popup `ui_mainmenu_tutorial`, which the hub opens, turns and closes.
class Subwindow : public HangarClip {
 public:
  using HangarClip::HangarClip;

 protected:
  void on_frame(int frame) override;
};

// Holds the credits window and the equip-cost window, and keeps their numbers current.
class ui_window_cp : public HangarClip {
 public:
  using HangarClip::HangarClip;

 private:
  void on_frame(int frame) override;

  Clip& window_cp = child("window_cp");
  Clip& window_cost = child("window_cost");
  TextField& nums_cp = text("window_cp.main.nums_cp");
  TextField& cost_max = text("window_cost.main.cost_max");
  TextField& cost_now = text("window_cost.main.cost_now");
};

// Shows a refusal until OK is tapped. `ui_error_flg` stays set until the window has closed.
class ui_window_error : public HangarClip {
 public:
  using HangarClip::HangarClip;

 private:
  void on_frame(int frame) override;
};

// A window that waits by looping, as the error and the upgrade window do, closes from here.
constexpr int looping_window_closing = 7;

}  // namespace sortie
