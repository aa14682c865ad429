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

  // Call before each frame.
  void deliver(Stage& stage);

 private:
  struct Change {
    bool down;
    Point point;
  };

  std::deque<Change> changes_;
  Point point_;
  bool down_ = false;
};

}  // namespace sortie
