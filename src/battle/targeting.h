#pragma once

#include <optional>

#include "battle/lists.h"

namespace sortie {

// The marker on the locked enemy.
class ui_lockon : public Clip {
 public:
  using Clip::Clip;

  void follow(const Enemy& enemy, bool held);

  int tgt_id = no_target;  // The enemy's index, set by the spawner.
  bool remove_flg = false;

 private:
  Clip& main = child("main");
};

// Decides what the mech aims at, and tells the enemies where the mech is. There are three locks:
// the auto lock on the nearest enemy in range, the held lock on an enemy that was tapped and, with
// the anti-missile skill, the missile target, which borrows the aim from the auto lock.
//
// The steps are listed in the order of a frame, so the mech gets the enemy found in the last one.
class Targeting {
 public:
  Targeting(CTRL_PR& root, root_main1& manager, const BattleLists& lists);

  void begin_missile_search();
  void consider_missile(Projectile& missile, int index, const Player& mech);
  void note_spent_missile();

  void hand_over(Player& mech);
  void publish_lock();

  void begin_enemy_search();
  void forget_enemy(int index);  // It is leaving the list.
  void take_tap(const Enemy& enemy, int index);
  void consider_enemy(Enemy& enemy, int index, const Player& mech);

  void update_marker(ui_lockon& marker) const;

  // How far away the locked enemy is, as a share of the lock range.
  std::optional<double> lock_distance() const;

 private:
  void aim_at(const Enemy& enemy, double drop);
  static void show_mech_to(Enemy& enemy, const Player& mech, double range);

  CTRL_PR& global;
  root_main1& manager_;
  const BattleLists& lists_;
  const double tgt_dist_limit;  // The lock range.

  int tgt_enemy = no_target;
  int tgt_enemy_hold = no_target;
  int tgt_msl = no_target;
  double tgt_x = 0, tgt_y = 0;  // The aim point.
  double tgt_dist = 0;          // From the mech to the aim point.
  double nearest_ = 0;          // What the running search has to beat.
};

}  // namespace sortie
