#pragma once

#include "core/record.h"

namespace sortie {

constexpr int touch_cnt_max = 5;   // Frames that a tap or flick may last.
constexpr double flick_lag = 4;    // A longer movement has a direction.
constexpr double flick_lag2 = 16;  // A longer one to the side is a dash.
constexpr int ctrl_lag_max = 5;    // Frames from a drag's code to the next code.

// Turns the one pointer into tap points, flicks and drags. It runs before every screen, so all of
// them see its one-frame outputs in the same frame.
class TouchDecoder {
 public:
  explicit TouchDecoder(TouchState& out) : out_(out) {}

  void ctrl_touch_script(Point pointer);
  // Forgets the press that is being followed, so that its end gives no tap point and no code.
  void cancel_press() { atk_trg = false; }

 private:
  void end_short_press(Point pointer);
  void follow_press(Point pointer);

  TouchState& out_;
  bool atk_trg = false;  // A press is being followed.
  int touch_cnt = 0;     // Frames left in which its release still counts.
  int ctrl_lag = 0;
  Point touch_old;   // Where the press began.
  Point touch_old2;  // Where it was in the last frame.
};

}  // namespace sortie
