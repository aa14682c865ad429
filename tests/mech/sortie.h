// A battle for trying the mech out: the real field, HUD and mech, with no waves, and a target that
// stands wherever a test puts it.
#pragma once

#include <string>
#include <vector>

#include "battle/manager.h"
#include "core/motions.h"
#include "support/test_game.h"

namespace sortie {

// Never moves or dies, so `dmg` adds up all that it has taken.
class Dummy : public Enemy {
 public:
  explicit Dummy(const ClipInit& init);
  void main_script() override {}
};

struct Loadout {
  int armor = amr_01;
  int wep1 = pwep_none;
  int wep2 = pwep_none;
};

struct Fired {
  int frame;
  std::string shot;
  Point at;
  double rotation;
};

// Finger movements.
namespace swipe {
constexpr Point up = {0, -30}, down = {0, 30}, up_right = {30, -30};
constexpr Point right = {10, 0}, left = {-10, 0};
constexpr Point dash_right = {40, 0}, dash_left = {-40, 0};
}  // namespace swipe

class Sortie : public TestGame {
 public:
  static constexpr double ground = 400;

  // Ends with the mech at rest on open ground.
  explicit Sortie(Loadout loadout = {});

  root_main1& battle() const { return screen().as<root_main1>(); }
  Player& mech() const { return *battle().lists().player; }

  // Its feet are this far from the mech's. The mech's next update is the first to aim at it.
  Dummy& add_target(Point offset = {600, 0});
  void remove_target();

  void tap_sky() { tap(Point{300, 70}); }
  int until_motion(int motion, int limit = 200);
  int clock() const { return mech().clock(); }

  // Shots and plates of the next frames, which count from 0. With `tapping`, each frame is a tap.
  std::vector<Fired> watch_fire(int frames, bool tapping = false);

 private:
  Dummy* target_ = nullptr;
};

}  // namespace sortie
