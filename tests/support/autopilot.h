#pragma once

#include "battle/manager.h"
#include "support/test_game.h"

namespace sortie {

// Fights a battle with guns, as a decent player would. It may look at everything, but acts only
// through the pointer, and no faster than a thumb.
class Autopilot {
 public:
  // It jumps whenever it is less than `height` above its enemy, short of the ceiling. High up is
  // safest.
  explicit Autopilot(TestGame& game, double height = 500)
      : game_(game), global_(game.global), height_(height) {}

  // Plays until the battle has left the stage.
  Outcome fight();
  // One gesture and the pause after it: a handful of frames.
  void act();

 private:
  const BattleLists& field() const { return game_.sequence().root_main->as<root_main1>().lists(); }
  const Enemy* nearest_enemy() const;
  bool waits_for_taps() const;
  void choose_heading(const Player& mech, const Enemy& enemy);
  bool should_jump(const Player& mech, const Enemy& enemy) const;
  double ceiling() const;  // The underside of the highest box.
  void tap_empty_sky();

  TestGame& game_;
  const CTRL_PR& global_;
  double height_;
  double heading_ = 1;  // 1 right, -1 left.
};

}  // namespace sortie
