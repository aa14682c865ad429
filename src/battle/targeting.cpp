/*
 * Keeps a single aim point, which the missile search and the enemy search overwrite whenever they
 * find a nearer candidate. The enemy search leaves its result for the next `hand_over`, which
 * passes it to the mech, drops a lock that is out of range and places the camera; `publish_lock`
 * then reports the lock to the record. Locks are indices into `lists_.enemy`, so a held one has to
 * be corrected through `forget_enemy` when an entry leaves.
 */
#include "battle/targeting.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr double lead_frames = 3;      // The aim runs ahead of a moving target.
constexpr double auto_lock_drop = 30;  // The auto lock aims this much lower than a held one.
constexpr double marker_height = 20;

constexpr int marker_opening_end = 7;
constexpr int marker_held = 20;

}  // namespace

void ui_lockon::follow(const Enemy& enemy, bool held) {
  // Scaling the offset by the body's `scaleX` mirrors it when the body is flipped.
  move_to({enemy.x + enemy.tgted_x * enemy.body().scaleX, enemy.y + enemy.tgted_y});
  if (held && main.current_frame() > marker_opening_end) main.goto_and_play(marker_held);
}

Targeting::Targeting(CTRL_PR& root, root_main1& manager, const BattleLists& lists)
    : global(root),
      manager_(manager),
      lists_(lists),
      tgt_dist_limit(armors[root.armor_id].armor_range) {
  global.trace("lock range " + std::to_string(tgt_dist_limit));
}

void Targeting::begin_missile_search() {
  tgt_msl = no_target;
  // A missile has to come within half the lock range: with a range of 600, nearer than 300.
  nearest_ = tgt_dist_limit / 2;
}

void Targeting::consider_missile(Projectile& missile, int index, const Player& mech) {
  // The position is handed over before the early return, since a homing missile steers by it
  // whether or not the mech can target missiles.
  missile.tgt_x = mech.x;
  missile.tgt_y = mech.y;
  if (!global.p_skill_antimsl || missile.spent() || tgt_enemy_hold != no_target) return;
  const double range = distance(mech.position(), missile.position());
  if (range >= nearest_) return;
  nearest_ = range;
  tgt_msl = index;
  // This replaces the enemy's aim point but leaves `tgt_enemy` alone. A missile at x 400 that
  // moves by -20 is aimed at 340.
  tgt_x = missile.x + lead_frames * missile.mov_x;
  tgt_y = missile.y + lead_frames * missile.mov_y;
}

void Targeting::note_spent_missile() {
  // Only the auto lock is lost for good; `hand_over` restores a held one from `tgt_enemy_hold`.
  if (global.p_skill_antimsl) tgt_enemy = no_target;
}

void Targeting::hand_over(Player& mech) {
  if (tgt_enemy_hold != no_target) tgt_enemy = tgt_enemy_hold;
  const bool locked = tgt_enemy != no_target || tgt_msl != no_target;
  if (locked) {
    // A target that has left the range still gets this frame's aim.
    tgt_dist = distance(mech.position(), {tgt_x, tgt_y});
    if (tgt_dist > tgt_dist_limit) tgt_enemy = tgt_enemy_hold = tgt_msl = no_target;
    mech.tgt_x = tgt_x;
    mech.tgt_y = tgt_y;
  }
  mech.tgt_flg = mech.atk_flg = locked && global.p_life > 0;
  // With a target, the camera looks at the midpoint: a mech at 100 and an aim point at 500 give
  // 300.
  global.camera_x = mech.tgt_flg ? (mech.x + tgt_x) / 2 : mech.position().x;
  global.camera_y = mech.tgt_flg ? (mech.y + tgt_y) / 2 : mech.position().y;

  if (tgt_enemy == no_target && global.game_pause == Pause::running) {
    global.tgt_vital_now = 0;
    // A maximum of 1 keeps the share of the two at 0 instead of dividing by zero.
    global.tgt_vital_max = 1;
  }
}

void Targeting::publish_lock() {
  global.tgt_enemy_id = tgt_enemy;
  if (const std::optional<double> share = lock_distance()) {
    const Enemy& enemy = *lists_.enemy[tgt_enemy];
    // A marker is born only when the lock has changed since the last call, not once a frame.
    if (global.tgt_enemy_id_old != tgt_enemy) {
      manager_.born_ui_lockon(enemy.x, enemy.y - marker_height, "ui_lockon", tgt_enemy);
    }
    global.tgt_dist = *share;
  }
  global.tgt_enemy_id_old = tgt_enemy;
}

std::optional<double> Targeting::lock_distance() const {
  return tgt_enemy == no_target ? std::nullopt : std::optional(tgt_dist / tgt_dist_limit);
}

void Targeting::begin_enemy_search() {
  tgt_enemy = no_target;
  nearest_ = tgt_dist_limit;
}

void Targeting::forget_enemy(int index) {
  // Removing entry 1 turns a held index of 3 into 2, which is the same enemy. `no_target` must not
  // exceed a valid index, or the second test would change it.
  if (tgt_enemy_hold == index) tgt_enemy_hold = no_target;
  if (tgt_enemy_hold > index) --tgt_enemy_hold;
}

void Targeting::take_tap(const Enemy& enemy, int index) {
  if (global.has_tap() && global.tapped(enemy.body().child("hit_area"))) {
    tgt_enemy_hold = tgt_enemy_hold == index ? no_target : index;
  }
}

void Targeting::consider_enemy(Enemy& enemy, int index, const Player& mech) {
  if (!enemy.alive()) {
    if (tgt_enemy_hold == index) tgt_enemy_hold = no_target;
    return;
  }
  const double range = distance(mech.position(), enemy.position());
  // A held enemy is aimed at whatever its distance; `hand_over` applies the limit later. At equal
  // distances the auto lock keeps the enemy that it found first.
  if (tgt_enemy_hold == index) {
    aim_at(enemy, 0);
  } else if (tgt_enemy_hold == no_target && range < nearest_) {
    nearest_ = range;
    tgt_enemy = index;
    aim_at(enemy, auto_lock_drop);
  }
  show_mech_to(enemy, mech, range);
}

void Targeting::aim_at(const Enemy& enemy, double drop) {
  tgt_x = enemy.x + enemy.tgted_x + lead_frames * enemy.mov_x;
  tgt_y = enemy.y + enemy.tgted_y + lead_frames * enemy.mov_y + drop;
  global.tgt_vital_now = enemy.life;
  global.tgt_vital_max = enemy.life_max;
}

void Targeting::show_mech_to(Enemy& enemy, const Player& mech, double range) {
  enemy.tgt_flg = range < enemy.tgt_dist;
  enemy.atk_flg = enemy.tgt_flg ? Attack::in_sight : Attack::out_of_sight;
  // Out of sight, an enemy keeps the last position that it was told.
  if (!enemy.tgt_flg) return;
  enemy.tgt_x = mech.x;
  enemy.tgt_y = mech.y - mech.size_y / 2;
}

void Targeting::update_marker(ui_lockon& marker) const {
  const bool current = marker.tgt_id == global.tgt_enemy_id && marker.tgt_id < global.enemy_num_now;
  if (current && lists_.enemy[marker.tgt_id]->alive()) {
    marker.follow(*lists_.enemy[marker.tgt_id], tgt_enemy_hold != no_target);
  } else {
    marker.remove_flg = true;
  }
}

}  // namespace sortie
