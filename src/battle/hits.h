#pragma once

#include <vector>

#include "battle/lists.h"

namespace sortie {

// Every test that deals damage or stops a projectile. Damage is only booked here: the mech and the
// enemies take it in their own updates.
//
// While one list of projectiles is walked nothing else moves, so the boxes that they are tested
// against are measured once, before the walk.
class HitTests {
 public:
  HitTests(CTRL_PR& root, root_main1& manager, const BattleLists& lists)
      : global(root), manager_(manager), lists_(lists) {}

  void measure_enemies();
  void measure_missiles() { measure(lists_.e_msls, missiles_); }
  void measure_defences();  // The shield plates and the mech's body.

  // Each right after that projectile's update.
  void test_p_shot(Projectile& shot);    // Needs the enemies and the missiles measured.
  void test_e_shot(Projectile& shot);    // Needs the defences.
  void test_plate(Projectile& plate);    // Needs the enemies and the missiles.
  void test_e_msl(Projectile& missile);  // Needs the defences.

  // Blades, both ways. `mech_box` is the box of the whole mech.
  void test_contact(Player& mech, const Rect& mech_box, Enemy& enemy);
  void score_kill(Enemy& enemy);
  static void fade_tint(Enemy& enemy);

 private:
  struct MeasuredEnemy {
    Enemy* enemy;
    Rect hit_area;
    Rect weak_area;
  };
  struct MeasuredShot {
    Projectile* shot;
    Rect hit_area;
  };

  static void measure(const std::vector<Projectile*>& shots, std::vector<MeasuredShot>& into);
  static void cancel_out(Projectile& shot, const Rect& box,
                         const std::vector<MeasuredShot>& others);

  void hit_enemies(Projectile& shot, const Rect& box, bool spent_by_one = false);
  void hit_mech(Projectile& shot, const Rect& box);
  void cut_missile(Player& mech, Projectile& missile, const Rect& box);
  void stop_or_land(Projectile& shot, bool hostile);
  void slash(const Player& mech, Enemy& enemy);
  void smash(Player& mech, const Enemy& enemy);
  void p_dmg_script(double amount) { global.p_dmg += amount; }

  CTRL_PR& global;
  root_main1& manager_;
  const BattleLists& lists_;
  std::vector<MeasuredEnemy> enemies_;
  std::vector<MeasuredShot> missiles_;
  std::vector<MeasuredShot> plates_;
  Rect mech_body_;
};

}  // namespace sortie
