#pragma once

#include <algorithm>

#include "platform/stage.h"

namespace sortie {

// Meters out 30 frames a second, however often it is asked. Times are seconds.
class FrameClock {
 public:
  explicit FrameClock(double now) : next_frame_(now) {}

  // How many frames to run now.
  int frames_due(double now) {
    // After a stall the game skips the lost time instead of racing through it.
    next_frame_ = std::max(next_frame_, now - (most_at_once - 1) * period);
    int due = 0;
    for (; next_frame_ <= now + slack; next_frame_ += period) ++due;
    return due;
  }

  double next_frame() const { return next_frame_; }

 private:
  static constexpr double period = 1.0 / frames_per_second;
  static constexpr int most_at_once = 4;
  // A display refresh that comes a hair early still counts, or 60 Hz would stutter.
  static constexpr double slack = 0.002;

  double next_frame_;
};

}  // namespace sortie
