/*
 * Turns each frame's pointer position into tap, flick and drag codes in the shared TouchState.
 * While the finger is down, follow_press() compares each position with the last; a release that
 * comes soon enough goes to end_short_press(), which measures from where the press began. Both
 * obey ctrl_lag, so a drag's code also holds back the code of a release soon after it.
 */
#include "core/touch_decoder.h"

namespace sortie {
namespace {

// Up is 0, left 90, right -90 and down 180 or -180, so direction_of() needs down at both ends.
double angle_of(Point from, Point to) {
  return to_degrees(std::atan2(from.x - to.x, from.y - to.y));
}

// The sectors are uneven on purpose: a thumb that means "sideways" tends to sag, so the sides take
// most of the lower diagonals.
Direction direction_of(double angle, double length) {
  const bool dash = length > flick_lag2;
  if (angle < -150) return Direction::down;
  if (angle < -130) return Direction::down_right;
  if (angle < -60) return dash ? Direction::dash_right : Direction::right;
  if (angle < -30) return Direction::up_right;
  if (angle < 30) return Direction::up;
  if (angle < 60) return Direction::up_left;
  if (angle < 130) return dash ? Direction::dash_left : Direction::left;
  return angle < 150 ? Direction::down_left : Direction::down;
}

}  // namespace

void TouchDecoder::ctrl_touch_script(Point pointer) {
  out_.ctrl_touch = Direction::none;
  out_.clear_tap();
  if (!out_.touch_flg) {
    if (atk_trg && touch_cnt > 0) end_short_press(pointer);
    atk_trg = false;
    out_.touch_long = false;
    out_.ctrl_drag = Direction::none;
    out_.touch_x_dif2 = out_.touch_y_dif2 = 0;
  }
  // The release test above reads the count before this step, follow_press() after it. For a press
  // on frame 0, a release on frame 5 still finds 1 and counts, while a finger still down then
  // finds 0 and makes the press long.
  if (touch_cnt > 0) --touch_cnt;
  if (out_.touch_flg) follow_press(pointer);
  // This also runs in the frame that sets the lag: 5 becomes 4 at once, and the next code can come
  // five frames later.
  if (ctrl_lag > 0) --ctrl_lag;
}

void TouchDecoder::end_short_press(Point pointer) {
  out_.touch_x_now = pointer.x;
  out_.touch_y_now = pointer.y;
  const double length = distance(touch_old, pointer);
  const bool flick = length > flick_lag;
  if (flick) out_.flick_rot = angle_of(touch_old, pointer);
  if (ctrl_lag == 0) {
    out_.ctrl_touch = flick ? direction_of(out_.flick_rot, length) : Direction::tap;
  }
}

void TouchDecoder::follow_press(Point pointer) {
  if (!atk_trg) {
    atk_trg = true;
    touch_cnt = touch_cnt_max;
    touch_old = touch_old2 = pointer;
  }
  if (touch_cnt <= 0) out_.touch_long = true;
  out_.touch_x_dif2 = pointer.x - touch_old2.x;
  out_.touch_y_dif2 = pointer.y - touch_old2.y;

  const double step = distance(touch_old2, pointer);
  if (step > flick_lag) out_.drag_rot = angle_of(touch_old2, pointer);
  // A finger held still keeps the direction of its last real step.
  out_.ctrl_drag = direction_of(out_.drag_rot, step);
  if (step > flick_lag && ctrl_lag == 0) {
    ctrl_lag = ctrl_lag_max;
    out_.ctrl_touch = out_.ctrl_drag;
    out_.flick_rot = out_.drag_rot;
  }
  touch_old2 = pointer;
}

}  // namespace sortie
