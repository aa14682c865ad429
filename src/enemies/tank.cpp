/*
 * Rolls a ground vehicle slowly to either side under a turret that TurretEnemy runs. A decision
 * picks a side of the screen, choose_motion() makes it a forward or backward motion, and
 * run_motion() sets the speed through roll() or hands over to the shared die().
 */
#include "enemies/tank.h"

namespace sortie {
namespace {

constexpr EnemyStats stats = {
    .enemy_id = enemy_tank,
    .life = 600,
    .score = 300,
    .size = {150, 120},
    .sight = 1500,
    .lock_point = {0, -50},
    .probe_height = 60,
    .pivot_height = 90,
    .ai_cnt_min = 30,
    .ai_atk_recast = 30,
    .ai_atk_recast_max = 80,
};
constexpr Turret turret = {.step = 1, .lowest = -10, .highest = 50};
constexpr Wreck wreck = {
    .blast_area = Rect::sized(-25, -50, 50, 50), .big_blast_clock = 15, .big_blast = "ef_bom02"};

enum Decision { carry_on, roll_right, roll_left, decision_count };

constexpr MotionPair walks = {mt_walkF01, mt_walkB01};
constexpr double walk_spd = 2;
constexpr int tracks_grip = 3;  // The clock from which it rolls.

}  // namespace

en04_tank01::en04_tank01(const ClipInit& init) : TurretEnemy(init, turret) {}

void en04_tank01::set_up() { take_stats(stats); }

void en04_tank01::decide() { ai_mode = draw_code(decision_count); }

void en04_tank01::choose_motion() {
  // The facing is settled first, because the same side of the screen means forward or backward
  // depending on it.
  face_target_or_movement();
  ctrl_key_mt(roll_right, walks, right);
  ctrl_key_mt(roll_left, walks, left);
}

// The fall has no rule: a tank that drops off a ledge coasts on until its next decision.
void en04_tank01::run_motion() {
  switch (motion()) {
    case mt_idle01:
      fall_if_airborne();
      damp();
      break;
    case mt_walkF01:
      roll();
      // The facing can change in mid-roll as the mech passes over, and the motion then has to
      // change with it.
      turn_mtFB(mt_walkB01);
      break;
    case mt_walkB01:
      roll();
      turn_mtBF(mt_walkF01);
      break;
    case mt_dead01:
      die(wreck);
      break;
  }
}

void en04_tank01::roll() {
  if (clock() >= tracks_grip) mov_x = side_flg * walk_spd;
  fall_if_airborne();
}

}  // namespace sortie
