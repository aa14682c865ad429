/*
 * Moves a hovering enemy in bursts of speed that drag then eats away. A decision asks for the walk
 * motion, whose first clock sets mov_x and mov_y in dart(), and fall() shrinks both while it is
 * alive and airborne. Aiming, firing and the wreck are left to TurretEnemy.
 */
#include "enemies/flyer.h"

namespace sortie {
namespace {

constexpr EnemyStats stats = {
    .enemy_id = enemy_flyer,
    .life = 100,
    .score = 300,
    .size = {50, 50},
    .sight = 1500,
    .lock_point = {0, -23},
    .probe_height = 60,
    .pivot_height = 45,
    .ai_cnt_min = 60,
    .ai_atk_recast = 30,
    .ai_atk_recast_max = 80,
};
constexpr Turret eye = {.step = 3, .lowest = -70, .highest = 70};
constexpr Wreck wreck = {.blast_area = Rect::sized(-15, -20, 30, 30),
                         .big_blast_clock = 24,
                         .big_blast = "ef_bom04",
                         .big_blast_height = 20};

constexpr int dart_off = 1;  // Its only decision.

constexpr double mov_spd = 60;
constexpr double drag = 1.2;
constexpr double close_range = 900;
constexpr int dart_end = 5;

}  // namespace

en05_fly01::en05_fly01(const ClipInit& init) : TurretEnemy(init, eye) {}

// Both of its timers restart with a random head start, so that a swarm never acts as one.
void en05_fly01::set_up() {
  take_stats(stats);
  ai_cnt = draw(20, 40);
}

void en05_fly01::decide() {
  ai_cnt = draw(20, 20);
  ai_mode = dart_off;
}

void en05_fly01::on_attack_request() { ai_atk_recast = draw(1, 40); }

void en05_fly01::fall() {
  if (!alive() || !jump_flg) return EnemyController::fall();
  // Dividing by 1.2 takes a dart from 60 to 50 and then to about 41.7. No gravity is added on this
  // path, so it doesn't sink as the dart dies away.
  mov_x /= drag;
  mov_y /= drag;
}

void en05_fly01::choose_motion() {
  face_target_or_movement();
  ctrl_key_mt(dart_off, mt_walkF01, right);
}

void en05_fly01::run_motion() {
  if (motion() == mt_walkF01) {
    if (clock() == 1) dart();
    idle_from(dart_end);
  } else if (motion() == mt_dead01) {
    die(wreck);
  }
}

void en05_fly01::dart() {
  const bool far = distance(position(), {tgt_x, tgt_y}) > close_range;
  const double mov_rot = far ? tgt_rot : draw(-180, 360);
  mov_x = std::cos(to_radians(mov_rot)) * mov_spd;
  // Up is negative on the screen, hence the minus: an angle of 90 gives a mov_y of -60.
  mov_y = -std::sin(to_radians(mov_rot)) * mov_spd;
}

}  // namespace sortie
