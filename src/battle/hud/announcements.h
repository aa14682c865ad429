// The banners that somebody waits for. Each reports its end from its own last frame, so it
// finishes even while the battle is paused.
#pragma once

#include "core/root.h"

namespace sortie {

// The call that opens a mission. The first wave comes when it has ended.
class ui_missioncall_start : public GameClip {
 public:
  using GameClip::GameClip;

 private:
  void on_frame(int frame) override {
    if (frame != total_frames()) return;
    global.mission_start_flg = StartCall::ended;
    stop();
  }
};

// The boss warning `ui_warning_main` and the danger alert `ui_warning_danger`.
class WarningBanner : public GameClip {
 public:
  using GameClip::GameClip;

 private:
  void on_frame(int frame) override {
    if (frame != total_frames()) return;
    global.ui_warning_flg = Warning::ended;
    goto_and_stop(1);
  }
};

}  // namespace sortie
