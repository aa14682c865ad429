// The screens of the sequence that belong to no other subsystem. Those that wait for a tap do so
// in a loop of two frames: the second jumps back to the first, whose test so runs in every frame.
#pragma once

#include "core/root.h"

namespace sortie {

class makerlogo : public GameClip {
 public:
  using GameClip::GameClip;

 private:
  void on_frame(int frame) override;
};

class title_main : public GameClip {
 public:
  using GameClip::GameClip;

 private:
  void on_frame(int frame) override;
  void take_tap();
  void start_game();

  Clip& touch_area = child("touch_area");
  // While it is closed, the window is its own button.
  Clip& ui_window_delete_save = child("ui_window_delete_save");
  bool gamestart_flg = false;
};

// Ends its step of the sequence at a tap on `main`, after ignoring taps for some frames. This is
// the ending screen `ui_thxplay01` and, without the wait, `ui_pr_web`.
class TapToContinue : public GameClip {
 public:
  TapToContinue(const ClipInit& init, int deaf_frames)
      : GameClip(init), deaf_frames_(deaf_frames) {}

 private:
  void on_frame(int frame) override;

  int deaf_frames_;
  int cnt = 0;
};

}  // namespace sortie
