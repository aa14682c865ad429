// A real battle whose mech and enemies are dummies: they wear real bodies, but stay where they are
// put and do only what the battle engine relies on.
#pragma once

#include <string_view>

#include "battle/manager.h"
#include "support/test_game.h"

namespace sortie {

class DummyMech : public Player {
 public:
  explicit DummyMech(const ClipInit& init);
  void main_script() override;

  double next_blow = 0;  // Struck in its next update. Damage is left to add up in `p_dmg`.
};

class DummyEnemy : public Enemy {
 public:
  static constexpr double full_life = 100'000;

  explicit DummyEnemy(const ClipInit& init);
  void main_script() override;

  double damage_taken() const { return full_life - life + dmg; }

  double next_blow = 0;
};

class ProvingGround : public TestGame {
 public:
  // Ends with the mech in mid-air at the origin, and with the waves held back.
  explicit ProvingGround(int mission = 1, ArmorId armor = amr_01);

  void release_waves() { global.enemy_destroy_num = 0; }
  void kill_all();

  // Places the middle of its body box.
  DummyEnemy& add_enemy(Point centre, std::string_view enemy_class = "en01_gunner00");

  // Each ends with the shot's frame 1 done. Angle 0 flies left and 180 right.
  Projectile& p_shot(std::string_view shot_class, Point at, double angle = 180);
  Projectile& e_shot(std::string_view shot_class, Point at, double angle = 0);
  Projectile& e_msl(Point at, double angle = 0);
  Projectile& plate(Point at, int arm);

  void pause_for(int frames);  // And then spends the frame of resuming.
  int effects(std::string_view effect_class) const;

  root_main1& manager() const { return screen().as<root_main1>(); }
  const BattleLists& lists() const { return manager().lists(); }
  DummyMech& mech() const { return lists().player->as<DummyMech>(); }

 private:
  Projectile& newest(const std::vector<Projectile*>& list);
};

}  // namespace sortie
