/*
 * Aims, fires and finally blows up the one gun that a subclass carries. handle_weapons() takes the
 * aim, moves the cannon a step towards it, derives angle and muzzle from where the cannon really
 * points, and then serves a request.
 */
#include "enemies/turret.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr double aim_tolerance = 1;
constexpr int death_end = 25;

}  // namespace

TurretEnemy::TurretEnemy(const ClipInit& init, const Turret& turret)
    : EnemyController(init), turret_(turret) {
  weapons = {&gun_};
}

void TurretEnemy::face_target_or_movement() {
  if (!tgt_flg) {
    face_movement();
  } else if (gun_.idle()) {
    face_target();
  }
}

// Out of sight all is left as it was, so a shot that is under way still leaves along the old line.
void TurretEnemy::handle_weapons() {
  if (!tgt_flg) return;
  aim_at_target();
  if (!gun_.rot_lock) turn_turret();
  const double elevation = cannon.rotation;
  // The angle is mirrored for the facing: an elevation of 20 gives 160 to the right and 20 to the
  // left.
  gun_.shot_rot = faces_right() ? 180 - elevation : elevation;
  gun_.set_muzzle(muzzle_point(cannon, gun_.shot_pos(), elevation));
  serve_attack_request();
}

void TurretEnemy::turn_turret() {
  const double goal = aim_rotation();
  double elevation = cannon.rotation;
  // Within a degree of the goal it rests: at 9.5 with a goal of 10 nothing moves.
  if (elevation > goal + aim_tolerance) {
    elevation -= turret_.step;
  } else if (elevation < goal - aim_tolerance) {
    elevation += turret_.step;
  }
  cannon.rotation = std::clamp(elevation, turret_.lowest, turret_.highest);
}

void TurretEnemy::die(const Wreck& wreck) {
  damp();
  cannon.set_visible(false);
  gun_.shut_down();
  small_blast(wreck.blast_area);
  if (clock() == wreck.big_blast_clock) {
    root_main().born_efct(x, y - wreck.big_blast_height, wreck.big_blast);
  }
  if (clock() >= death_end) remove_flg = true;
}

}  // namespace sortie
