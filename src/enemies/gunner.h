#pragma once

#include "enemies/controller.h"

namespace sortie {

struct GunnerKind {
  std::string_view body_class;
  EnemyStats stats;
  double walk_spd;
  double dash_spd;
  double jump_pw;
};

// The common foot soldier: a small mech that walks, jumps and dashes at random, with one weapon arm
// that follows the mech. The tens of its `enemy_type` pick the light or the heavy body, and the
// ones its weapon.
class en01_gunner00 : public EnemyController {
 public:
  using EnemyController::EnemyController;

  void main_script() override;

 protected:
  // Left and right are sides of the screen, wherever the mech is.
  enum Decision {
    carry_on,
    jump_up,
    jump_right,
    walk_right,
    dive_right,
    dive_down,
    dive_left,
    walk_left,
    jump_left,
    dash_right,
  };

  void equip(const GunnerKind& kind, int weapon_frame);
  void decide_among(int decisions);
  void move_script(double speed);

  virtual void take_off();
  virtual bool past_jump_peak() const;

  double walk_spd = 0, dash_spd = 0, jump_pw = 0;
  int wep_type = 1;  // The frame of the holder, and of the arm that stands in for it.

 private:
  void set_up() override;
  void decide() override;
  void choose_motion() override;
  void run_motion() override;
  void handle_weapons() override;

  void walk(double speed);
  void jump(int fall_motion);
  void dash(int brake_motion);
  void dive(double speed);
  void die();
  void keep_motion_true_to_facing(int motion_id);
  void aim();
  void show_arm();
  EnemyWeapon& weapon() const { return *weapons.front(); }

  Clip* weparm2 = nullptr;
  bool aiming_ = false;
};

// A gunner with its settings built in, which no mission calls for. It never dashes, steers its
// jumps by its aim, takes no notice of a pause, and hits on it don't keep the kill chain going.
class FixedGunner : public en01_gunner00 {
 public:
  enum Build { light, heavy };

  FixedGunner(const ClipInit& init, Build build) : en01_gunner00(init), build_(build) {}

  void main_script() override { update(); }

 private:
  bool in_attack() const override { return false; }  // Nothing stops it for a pause.
  void set_up() override;
  void dmg_script() override { take_damage(); }
  void decide() override { decide_among(dash_right); }
  void take_off() override;
  bool past_jump_peak() const override;

  Build build_;
};

}  // namespace sortie
