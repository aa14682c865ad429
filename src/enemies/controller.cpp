#include "enemies/controller.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr double head_lowest = -50, head_highest = 30;
constexpr int blast_interval = 4;

// Counts one update, and starts again once the count has passed the limit.
bool runs_out(double& count, double limit) {
  const bool over = count > limit;
  count = over ? 0 : count + 1;
  return over;
}

// Wings, dust and trails have timelines of their own inside a motion, and keep time with it.
void freeze(Clip& animation) {
  animation.stop();
  for (const auto& part : animation.children()) freeze(*part);
}

// What has come to its end stays there. Played on, a jump would wrap round to its take-off and leap
// again, and a death would start over.
void thaw(Clip& animation) {
  if (!animation.definition().frame(animation.current_frame()).stops) animation.play();
  for (const auto& part : animation.children()) thaw(*part);
}

}  // namespace

void EnemyController::on_frame(int frame) {
  if (frame == 1) set_up();
}

void EnemyController::take_stats(const EnemyStats& stats) {
  enemy_id = stats.enemy_id;
  life = life_max = stats.life;
  score = stats.score;
  size_x = stats.size.x;
  size_y = stats.size.y;
  tgt_dist = stats.sight;
  tgted_x = stats.lock_point.x;
  tgted_y = stats.lock_point.y;
  probe_height_ = stats.probe_height;
  pivot_height_ = stats.pivot_height;
  ai_cnt_min = stats.ai_cnt_min;
  ai_atk_recast = stats.ai_atk_recast;
  ai_atk_recast_max = stats.ai_atk_recast_max;
}

void EnemyController::main_script() {
  switch (global.game_pause) {
    case Pause::paused:
      return pause();
    case Pause::resuming:
      return resume();
    case Pause::running:
      return update();
  }
}

void EnemyController::pause() {
  freeze(motion_clip());
  for (EnemyWeapon* weapon : weapons) weapon->stop();
}

void EnemyController::resume() {
  thaw(motion_clip());
  for (EnemyWeapon* weapon : weapons) {
    if (weapon->in_cycle()) weapon->play();
  }
}

void EnemyController::update() {
  prepare();
  fall();
  dmg_script();
  if (alive()) {
    ctrl_ai();
    choose_motion();
  } else {
    set_motion(mt_dead01);
    tgt_flg = false;
  }
  run_motion();
  handle_weapons();
  move_and_probe(probe_height_);
  jump_flg = true;
  ai_mode = 0;
}

void EnemyController::fall() {
  // Standing, it keeps an upward speed: that is how a jump leaves the ground.
  mov_y = jump_flg ? std::min(mov_y + gravity_pw, gravity_max) : std::min(mov_y, 0.0);
}

void EnemyController::dmg_script() {
  if (dmg > 0) global.temp_chaintimereset = true;
  take_damage();
}

void EnemyController::take_damage() {
  life -= dmg;
  dmg = 0;
  if (color_flg > 0) --color_flg;
}

void EnemyController::ctrl_ai() {
  if (may_decide() && runs_out(ai_cnt, ai_cnt_min)) decide();
  if (atk_flg != Attack::out_of_sight && runs_out(ai_atk_recast, ai_atk_recast_max)) {
    atk_flg = Attack::requested;
    on_attack_request();
  }
}

void EnemyController::ctrl_key_mt(int code, int motion_id, int side) {
  if (ai_mode != code) return;
  set_motion(motion_id);
  side_flg = side;
  ai_mode = 0;
}

void EnemyController::ctrl_key_mt(int code, MotionPair motions, int side) {
  const bool backing_away = tgt_flg && side != target_side();
  ctrl_key_mt(code, backing_away ? motions.backward : motions.forward, side);
}

void EnemyController::face_movement() {
  if (mov_x != 0) face(mov_x > 0);
}

void EnemyController::fall_if_airborne() {
  if (jump_flg) set_motion(mt_fall01);
}

void EnemyController::land_if_grounded() {
  if (!jump_flg) set_motion(mt_rand01);
}

void EnemyController::idle_from(int end_clock) {
  if (clock() >= end_clock) set_motion(mt_idle01);
}

void EnemyController::aim_at_target() {
  tgt_rot = to_degrees(std::atan2(tgt_x - x, tgt_y - y + pivot_height_)) - 90;
}

double EnemyController::aim_rotation() const {
  return reduced_angle(target_side() == right ? tgt_rot : -tgt_rot - 180);
}

double EnemyController::within_neck_limits(double rotation) {
  return std::clamp(rotation, head_lowest, head_highest);
}

// A weapon that is still busy misses its turn; the request is not kept for it.
void EnemyController::serve_attack_request() {
  if (atk_flg != Attack::requested) return;
  for (EnemyWeapon* weapon : weapons) weapon->start_cycle();
  atk_flg = Attack::out_of_sight;
}

void EnemyController::small_blast(const Rect& area) {
  if (clock() % blast_interval != 1) return;
  const double blast_x = x + draw(area.left, area.width());
  const double blast_y = y + draw(area.top, area.height());
  root_main().born_efct(blast_x, blast_y, "ef_bom01");
}

}  // namespace sortie
