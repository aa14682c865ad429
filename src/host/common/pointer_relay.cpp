#include "host/common/pointer_relay.h"

namespace sortie {

void PointerRelay::press(Point point) {
  if (down_) return;
  down_ = true;
  point_ = point;
  changes_.push_back({Kind::press, point});
}

// A mouse that hovers is not a finger: the pointer stays where it was released.
void PointerRelay::move(Point point) {
  if (down_) point_ = point;
}

void PointerRelay::release() { end(Kind::release); }
void PointerRelay::cancel() { end(Kind::cancel); }

void PointerRelay::end(Kind kind) {
  if (!down_) return;
  down_ = false;
  changes_.push_back({kind, point_});
}

void PointerRelay::deliver(Stage& stage) {
  if (changes_.empty()) return stage.move_pointer(point_);
  const Change change = changes_.front();
  changes_.pop_front();
  // A press is shown where it began, so that even a flick within one frame keeps its length.
  stage.move_pointer(change.point);
  switch (change.kind) {
    case Kind::press:
      return stage.press();
    case Kind::release:
      return stage.release();
    case Kind::cancel:
      return stage.cancel_press();
  }
}

}  // namespace sortie
