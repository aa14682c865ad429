#pragma once

#include <array>

#include "battle/character.h"
#include "core/motions.h"
#include "mech/arm.h"

namespace sortie {

// The player's mech. A command only chooses a motion; what the motion does, and when, is read off
// its animation's frame, the motion clock. The arms fire by themselves at the target that the
// battle manager hands over, and a blade strikes by itself at whatever the mech touches.
//
// main_script() in player.cpp is the order of one update. Each group of steps below has its file.
class player01 : public Player {
 public:
  using Player::Player;

  void main_script() override;

 private:
  // What a direction asks for: one motion when it leads towards the target, and one when away.
  struct Command {
    Direction code;
    int forward, backward;
    int side;
    double cost;
  };

  // player.cpp: the build, gauges, damage and death.
  void on_frame(int frame) override;
  void build();
  void wear(std::string_view body_class);
  void follow_pause();
  void apply_gravity();
  void act();
  void move();
  void show_backlight();
  void spend_boost(double cost);
  void ramp_boost_regain();
  void regain_boost();
  void take_damage();
  void die();
  void blow_up();
  void lie_wrecked();

  // commands.cpp
  void take_commands();
  void take_flight_commands();
  int motion_for(const Command& command) const;
  void ctrl_key_mt(Direction code, int wanted, int side, double cost);
  void ctrl_key_mt_flight(const Command& command);
  void note_command(int side);
  bool standing() const { return !jump_flg; }
  bool target_is_right() const { return x < tgt_x; }

  // movement.cpp
  void step_motion();
  void idle();
  void walk(double speed);
  void jump(int then_fall);
  void land();
  void dash(bool forward);
  void brake_dash();
  void dash_down();
  void turn_to_match(int motion_id);
  void dash_script();
  void dash_script2();
  void break_spd_flight(double factor);
  void flightmove_script();
  void raise_dust(double at_x);
  void efct_granddash();
  void efct_boost_particle();

  // aiming.cpp
  void reload_weps();
  void ctrl_arms();
  void aim_and_fire();
  void point_arms(double degrees);
  Clip& head() const { return motion_clip().child("head.main"); }

  // blades.cpp
  bool in_blade_motion() const;
  void goto_bldatk();
  void step_blade_motion();
  void continue_blade_motion();
  void repeat_combo();
  void repeat_twin_combo();
  void plunge();
  void spin(bool twin);
  void show_blades();

  // skills.cpp
  void switch_flightmode();
  void p_skill_limiteroff();
  void run_limiteroff();
  void end_limiteroff();
  void swap_body(std::string_view body_class);
  void p_skill_lmtoff_efct();
  void p_skill_lmtoff_atk();

  const int armor_id = global.armor_id;
  const Armor& armor = armors[armor_id];
  std::array<Arm, 2> arms = {Arm(1, global.wep1_id, global.wep1),
                             Arm(2, global.wep2_id, global.wep2)};
  Clip& shield_flash = child("p_shield");
  Clip& backlight = child("backlight");
  Clip* ef_lmtoff_aura = nullptr;

  double boost_recov_max = 0;
  double boost_recov_rate = 0;
  bool boost_low = false;  // The last command cost more than the gauge held.

  double walk_spd = 0;
  double dash_spd = 0;  // The one in force, of the next two.
  double dash_spd_def = 0;
  double dash_spd_lmtoff = 0;
  double dash_cnt = 0;  // The speed that this dash has gathered.
  int short_dash_cnt = 0;
  int ef_lag = 0;  // Towards the next puff of dust.

  double tgt_rot = 0;  // 0 right, 90 up.

  int atk_blade_cnt = 0;  // Updates until a blade may start again.
  int blade_roll_num = 0;

  bool lmtoff_armormode = false;   // The limiter-off body is in place.
  bool lmtoff_change_flg = false;  // Its entrance has been shown.
  int lmtoff_efct_cnt = 0;         // Towards its next blast.
};

}  // namespace sortie
