#include "host/common/pointer_relay.h"

namespace sortie {

void PointerRelay::press(Point point) {
  if (down_) return;
  down_ = true;
  point_ = point;
  changes_.push_back({true, point});
}

// A mouse that hovers is not a finger: the pointer stays where it was released.
void PointerRelay::move(Point point) {
  if (down_) point_ = point;
}

void PointerRelay::release() {
  if (!down_) return;
  down_ = false;
  changes_.push_back({false, point_});
}

void PointerRelay::deliver(Stage& stage) {
  if (changes_.empty()) return stage.move_pointer(point_);
  const Change change = changes_.front();
  changes_.pop_front();
  // A press is shown where it began, so that even a flick within one frame keeps its length.
  stage.move_pointer(change.point);
  change.down ? stage.press() : stage.release();
}

}  // namespace sortie
