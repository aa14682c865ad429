// The records of those who fight. The battle manager knows the mech and the enemies only by these:
// it writes their fields between updates, and they move and animate themselves in main_script().
#pragma once

#include <string_view>

#include "battle/battle_clip.h"

namespace sortie {

// What the mech and every enemy share. The origin is at the feet, and the art faces left.
//
// A character's clip places the ground probes `hit_tall` and `hit_side`. Its body is either placed
// too, as `main`, or created with set_body(). The body's frame is the motion id; on every frame it
// offers the box `hit_area` and the motion's animation `main`, whose frame is the motion clock.
class Character : public BattleClip {
 public:
  using BattleClip::BattleClip;

  // Once a frame, paused or not, right after the ground probe test. It calls main_script().
  void run_frame();
  virtual void main_script() = 0;

  Clip& body() const { return *body_; }
  bool has_body() const { return body_ != nullptr; }  // False until set_body(), for some.
  Clip& motion_clip() const { return body_->child("main"); }
  int motion() const { return body_->current_frame(); }
  int clock() const { return motion_clip().current_frame(); }
  Rect body_box(std::string_view name = "hit_area") const { return field_box(body_->child(name)); }

  double size_x = 60, size_y = 60;  // By which the ground probe test pushes it out of a box.
  double mov_x = 0, mov_y = 0;
  bool jump_flg = true;  // Cleared by the ground probe test, set again by every update.
  GroundType hitgnd_type = gndtype_none;
  int wall_side = 0;  // Of the wall that this frame's probe test met: 1 right, -1 left, 0 none.

  // The manager's hand-over: whether there is someone to aim at, and where.
  bool tgt_flg = false;
  double tgt_x = 0, tgt_y = 0;

  Clip& hit_tall = child("hit_tall");
  Clip& hit_side = child("hit_side");

 protected:
  // Whether the motion that is showing deals blows, on certain of its clocks.
  virtual bool in_attack() const;

  // Creates the body on top of the other children, or in the very place of the one that it
  // replaces. Nothing is carried over from the old body.
  Clip& set_body(std::string_view body_class);

  // A motion that is already showing keeps its clock.
  void set_motion(int motion_id) { body_->goto_and_stop(motion_id); }
  void face(bool right) { body_->scaleX = right ? -1 : 1; }
  bool faces_right() const { return body_->scaleX < 0; }

  // Divides a speed by `factor`, and stops one that has become very small.
  static double braked(double speed, double factor);
  void break_spd(double factor) { mov_x = braked(mov_x, factor); }

  // Keep a motion true to the facing when the target changes sides, without restarting its clock.
  void turn_mtFB(int backward_motion);                      // Called in a forward motion.
  void turn_mtBF(int forward_motion, int clocks_back = 0);  // Called in a backward one.

  // Takes the step (mov_x, mov_y) and puts the probes ahead of the next one.
  void move_and_probe(double probe_height);

  // Where on the field a weapon's marker `shot_pos` is, for a holder that is a child of the body.
  // Weapon clips are drawn at twice their size and placed at half scale.
  Point muzzle_point(const Clip& holder, Point shot_pos, double degrees) const;

  int side_flg = 0;  // The screen direction of the motion: 1 right, -1 left, 0 neither.

 private:
  void continue_as(int motion_id, int clocks_back = 0);

  Clip* body_ = find("main");
  bool attack_held_ = false;  // Its clock waits for the first update after a pause.
};

// The mech, `player01`. Its clip also places the pick-up box `get_area`, and its body offers the
// marker `bld_area`. The contact test uses the bounds of the whole clip.
class Player : public Character {
 public:
  using Character::Character;

  bool atk_flg = false;               // Handed over together with `tgt_flg`.
  bool atk_blade_flg = false;         // It has touched something to cut since its last update.
  double mov_x_ex = 0, mov_y_ex = 0;  // Knock-back for the next update; 0 for none.

  Clip& get_area = child("get_area");
};

// The manager writes the first two; the enemy raises the third within its own update.
enum class Attack { out_of_sight = 0, in_sight = 1, requested = 2 };

// An enemy or a boss. Its body also offers the box `weak_area` on every frame, and `bld_area`
// whenever `atk_blade_dmg` is above 0.
class Enemy : public Character {
 public:
  using Character::Character;

  bool alive() const { return life > 0; }

  int enemy_type = 1;  // The variant, set by the spawner before frame 1.

  // Set by the enemy, by the end of its frame 1.
  EnemyId enemy_id = enemy_none;
  double life = 0, life_max = 0;
  int score = 0;
  double tgt_dist = 0;              // How far it sees.
  double tgted_x = 0, tgted_y = 0;  // The lock point, from the origin and facing left.

  // Set by the enemy in its updates.
  double atk_blade_dmg = 0;             // What its `bld_area` deals in this frame,
  double atk_mov_x = 0, atk_mov_y = 0;  // and how that throws the mech.
  bool remove_flg = false;              // Its death has played out.

  // Set by the manager.
  Attack atk_flg = Attack::out_of_sight;
  double dmg = 0;          // Booked since its last update, which takes it off `life`.
  int color_flg = 0;       // Updates until it can be tinted again; the enemy counts it down.
  bool chain_flg = false;  // The kill has been scored.
};

}  // namespace sortie
