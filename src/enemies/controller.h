#pragma once

#include <vector>

#include "battle/character.h"
#include "core/motions.h"
#include "enemies/weapon.h"

namespace sortie {

// The numbers that every enemy has. Its timers count updates, so a pause holds them.
struct EnemyStats {
  EnemyId enemy_id;
  double life;
  int score;
  Point size;
  double sight;
  Point lock_point;
  double probe_height;
  double pivot_height;  // It aims as if its weapons stood this far above its feet.
  double ai_cnt_min;
  double ai_atk_recast;
  double ai_atk_recast_max;
};

// A motion towards the side that the body faces, and the same motion away from it.
struct MotionPair {
  int forward;
  int backward;
};

// The update that all enemies run, and the steps that they have in common. An enemy is driven by
// two timers: one draws a random decision, which picks a motion; the other, counting only while the
// mech is in sight, asks the weapons to fire. Each motion then has a rule that reads its clock.
class EnemyController : public Enemy {
 public:
  using Enemy::Enemy;

  void main_script() override;

 protected:
  static constexpr int left = -1, right = 1;
  static constexpr double friction = 1.2;

  // What an enemy fills in, in the order in which it is called.
  virtual void set_up() = 0;  // Frame 1: take_stats(), and list the weapons.
  virtual void prepare() {}
  virtual void fall();
  virtual void dmg_script();
  virtual bool may_decide() const { return true; }
  virtual void decide() = 0;  // Draws `ai_mode`.
  virtual void on_attack_request() {}
  virtual void choose_motion() = 0;  // Only while alive.
  virtual void run_motion() = 0;
  virtual void handle_weapons() = 0;

  // Every motion of an enemy acts on certain of its clocks: a jump pushes off, a death lets its
  // materials fall and blows up. So a pause must not swallow a clock of any of them.
  bool in_attack() const override { return true; }

  void take_stats(const EnemyStats& stats);
  void update();  // main_script() without the pause.
  void take_damage();

  // Uniform in [from, from + range), and among the whole numbers below `count`.
  double draw(double from, double range) { return global.random() * range + from; }
  int draw_code(int count) { return static_cast<int>(global.random() * count); }

  // If `code` is this update's decision, starts the motion and spends the decision. Of a pair it
  // takes the backward one when that side leads away from a mech in sight.
  void ctrl_key_mt(int code, int motion_id, int side = 0);
  void ctrl_key_mt(int code, MotionPair motions, int side);

  int target_side() const { return x < tgt_x ? right : left; }
  int facing() const { return faces_right() ? right : left; }
  void face_target() { face(target_side() == right); }
  void face_movement();

  void damp() { break_spd(friction); }
  void fall_if_airborne();
  void land_if_grounded();
  void idle_from(int end_clock);

  // Sets `tgt_rot`: 0 is level to the right, 90 straight up and -180 level to the left.
  void aim_at_target();
  // The rotation that points a part of the body along `tgt_rot`, if the body faces the mech.
  double aim_rotation() const;
  Clip& head() const { return motion_clip().child("head.main"); }
  static double within_neck_limits(double rotation);
  void serve_attack_request();

  // On every fourth clock of a death, somewhere in a box around the origin.
  void small_blast(const Rect& area);

  std::vector<EnemyWeapon*> weapons;
  int ai_mode = 0;  // This update's decision; 0 for none.
  double ai_cnt = 0, ai_cnt_min = 0;
  double ai_atk_recast = 0, ai_atk_recast_max = 0;
  double tgt_rot = 0;

 private:
  void on_frame(int frame) final;
  void pause();
  void resume();
  void ctrl_ai();

  double probe_height_ = 0;
  double pivot_height_ = 0;
};

}  // namespace sortie
