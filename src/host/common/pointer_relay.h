#pragma once

#include <deque>

#include "platform/stage.h"

namespace sortie {

// Hands the pointer to the stage one press or release a frame. The game only looks once a frame,
// and a tap on a trackpad is often over sooner than that.
class PointerRelay {
 public:
  void press(Point point);
  void move(Point point);
  void release();
  // Ends the press without a release: the finger was taken away, it did not lift.
  void cancel();

  // Call before each frame.
  void deliver(Stage& stage);

 private:
  enum class Kind { press, release, cancel };
  struct Change {
    Kind kind;
    Point point;
  };

  void end(Kind kind);

  std::deque<Change> changes_;
  Point point_;
  bool down_ = false;
};

}  // namespace sortie
