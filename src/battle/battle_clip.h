#pragma once

#include "core/root.h"

namespace sortie {

class root_main1;

// A clip that lives inside a battle, and so can reach the battle manager and its spawners
// (battle/manager.h).
class BattleClip : public GameClip {
 public:
  using GameClip::GameClip;

  // The bounds of this clip or of a part of it, in field pixels. Hit tests compare these and not
  // the bounds on the stage, so that no rounding of the zoom decides whether two edges touch.
  Rect field_box(const Clip& part) const;

 protected:
  // Not for constructors: what is placed on the field is built before its manager is.
  root_main1& root_main() const;
};

}  // namespace sortie
