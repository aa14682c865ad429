#pragma once

#include <array>
#include <initializer_list>

#include "enemies/controller.h"

namespace sortie {

// What the three bosses share: timers that are drawn anew each time, attacks that no decision can
// interrupt, a head and two arm guns that swing after the mech, and a long death.
class Boss : public EnemyController {
 public:
  void main_script() override;

 protected:
  // The holder follows the motion's shoulder, and the gun turns inside it.
  struct Arm {
    Clip& holder;
    EnemyWeapon& gun = holder.child<EnemyWeapon>("main");
  };

  static constexpr double walk_spd = 20;
  static constexpr double dash_spd = 40;

  Boss(const ClipInit& init, const EnemyStats& stats);

  // Draws the wait for the next decision, and then this one.
  void decide_among(int decisions);
  // In sight it stands by its motion while the second gun's aim is frozen.
  bool committed_to_shot() const { return arms[1].gun.rot_lock; }

  void warn_of_danger() { global.ui_warning_flg = Warning::danger; }
  virtual void move_script(double speed);  // Gathers speed towards `side_flg`.
  bool target_behind() const { return facing() * (tgt_x - x) < 0; }
  void turn_mt();  // Flips at once, if need be, and then plays the turn.
  void die();

  bool at_clock(std::initializer_list<int> clocks) const;
  // Offers a hit to the next contact test, which throws the mech by `knock_back`.
  void strike(double damage, Point knock_back);
  Point forward(double ahead, double up) const { return {facing() * ahead, -up}; }

  void aim_arms();
  // The angle of fire of a part of the body with this rotation.
  double shot_angle(double rotation) const { return faces_right() ? -rotation - 180 : rotation; }

  // The rex and the wasp put their guns away for everything from the special attack on, and the
  // motion shows arms of its own.
  bool guns_drawn() const { return motion() < mt_exatk01; }
  void carry_guns_or_bare_arms();

  std::array<Arm, 2> arms = {{{body().child("weparm1")}, {body().child("weparm2")}}};

 private:
  void set_up() override;
  void prepare() override;
  bool may_decide() const override;

  void fit_boxes() const;
  void aim_gun(const Arm& arm);
  double stepped(double rotation) const;
  double snapped(double rotation) const;

  const EnemyStats& stats_;
  double arms_rot = 0;  // Where the head and the guns want to point.
};

// A motion of a boss whose frame scripts keep count: of the returns of a loop, or of the updates of
// an attack. Its boss sees each frame in its update, before that frame's script runs. A pause stops
// the motion one frame late, and the boss holds it for the first update afterwards (see
// Character::run_frame), so the frame entered in between is seen only then. Its script waits for
// that update, or it would count a frame that no update has seen, and a return that it made would
// set the motion playing on through the pause.
class CountingMotion : public GameClip {
 public:
  explicit CountingMotion(const ClipInit& init);

  // Called by the boss at the end of each update: runs a script that the pause held back.
  void seen();

 protected:
  virtual void act_on(int frame) = 0;
  // In slow motion the boss holds nothing, and frames run on ahead of its updates.
  bool seen_now() const;

 private:
  void on_frame(int frame) final;

  long long seen_in_;  // The frame of the boss's last update.
  int held_back_ = 0;  // The frame whose script waits; 0 for none.
};

// A boss's death motion. It repeats its convulsions, from frame 25 to `loop_frame`, before it plays
// on to its end.
class BossDeath : public CountingMotion {
 public:
  static constexpr int big_blast_frame = 30;

  BossDeath(const ClipInit& init, int loop_frame) : CountingMotion(init), loop_frame_(loop_frame) {}

 private:
  void act_on(int frame) override;

  int loop_frame_;
  int cnt = 0;
};

}  // namespace sortie
