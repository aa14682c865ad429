// What is solid in a stage: boxes to stand on, and walls. The pieces that a stage clip places
// register them, and the ground probe test keeps the characters out of them.
#pragma once

#include "battle/lists.h"

namespace sortie {

// A square of 100 around its origin, placed and scaled by its spawner.
class StageBox : public Clip {
 public:
  StageBox(const ClipInit& init, GroundType type) : Clip(init), gnd_type(type) {}

  Rect area() const {
    constexpr double half = 50;
    return {x - half * scaleX, y - half * scaleY, x + half * scaleX, y + half * scaleY};
  }

  const GroundType gnd_type;
};

// The ground probe test. Each box that a probe touches acts on what the boxes before it have left.
void bg_hit_main(Character& character, const BattleLists& lists);

void register_ground(ClipClasses& classes);

}  // namespace sortie
