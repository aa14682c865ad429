#include "mech/player.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr double aura_y = -40;
constexpr double limiteroff_speed = 1.5;  // Times the dash speed.
constexpr double probe_height = 30;
constexpr double wall_gap = 15;         // Between the body and a wall that has pushed it out.
constexpr int boost_ramp_updates = 30;  // From a spend until the boost comes back at full rate.

constexpr double zoom_backlight_off = 0.6;
constexpr double zoom_backlight_full = 0.3;

constexpr int frame_shield_hit = 5;
constexpr int frame_shield_broken = 15;

constexpr double blast_spread = 50;
constexpr int clock_death_hop = 2;
constexpr double death_hop = -10;
constexpr int clock_blown_up = 15;
constexpr int clock_may_crash = 5;
constexpr double wreck_brake = 1.05;

}  // namespace

void player01::on_frame(int frame) { frame == 1 ? build() : stop(); }

void player01::build() {
  wear(armor.armor_name);
  face(true);
  ef_lmtoff_aura = &add_child("ef_lmtoff2", 1);  // Between the backlight and the body.
  ef_lmtoff_aura->y = aura_y;
  ef_lmtoff_aura->set_visible(false);

  dash_spd = dash_spd_def = armor.armor_param_pwr[global.temp_armor_pwr - 1];
  dash_spd_lmtoff = limiteroff_speed * dash_spd_def;
  walk_spd = dash_spd / 2;
  boost_recov_max = armor.armor_param_rebst[global.armor_set_rebst[armor_id] - 1];
  boost_recov_rate = boost_recov_max / boost_ramp_updates;
  global.p_boost_recov = 0;
  global.p_boost = global.p_boost_max = armor.armor_param_bst[global.temp_armor_bst - 1];
  global.p_life = global.p_life_max = armor.armor_param_life[global.temp_armor_life - 1];
  global.p_shield = global.p_shield_max = armor.armor_param_sld[global.temp_armor_sld - 1];
  global.modeflg_flight = false;
}

void player01::wear(std::string_view body_class) {
  set_body(body_class);
  for (Arm& arm : arms) arm.attach_to(body());
}

void player01::main_script() {
  if (global.game_pause != Pause::running) return follow_pause();

  apply_gravity();
  ramp_boost_regain();
  reload_weps();
  switch_flightmode();
  efct_granddash();
  global.blade_atk = 0;
  global.lmtoff_efct_stop = false;
  p_skill_limiteroff();

  global.p_life > 0 ? act() : die();
  ctrl_arms();
  show_blades();
  move();
  show_backlight();

  // The manager finds the ground and the contact anew before the next update.
  jump_flg = true;
  atk_blade_flg = false;
  if (atk_blade_cnt > 0) --atk_blade_cnt;
  regain_boost();
  take_damage();
}

void player01::follow_pause() {
  const auto follow = [this](Clip& clip) {
    global.game_pause == Pause::paused ? clip.stop() : clip.play();
  };
  follow(motion_clip());
  for (const Arm& arm : arms) follow(arm.clip());
}

void player01::apply_gravity() {
  if (standing()) {
    // An upward speed stays, or no impulse could lift the mech off.
    mov_y = std::min(mov_y, 0.0);
    return;
  }
  if (!global.modeflg_flight) mov_y += gravity_pw;
  if (mov_y > gravity_max) mov_y -= 1;
}

void player01::act() {
  if (tgt_flg && !in_blade_motion()) face(target_is_right());
  take_commands();
  if (!tgt_flg && std::abs(mov_x) > 1) face(mov_x > 0);
  goto_bldatk();
  in_blade_motion() ? step_blade_motion() : step_motion();
}

void player01::move() {
  if (mov_x_ex != 0) mov_x = mov_x_ex;
  if (mov_y_ex != 0) mov_y = mov_y_ex;
  mov_x_ex = mov_y_ex = 0;
  move_and_probe(probe_height);
  // A wall does not take the speed away, and a whole step of a dash would end deep in the rock.
  x -= wall_side * std::max(wall_side * mov_x - wall_gap, 0.0);
  global.p_pos_x = x;
  global.p_pos_y = y;
  global.tgt_rot = tgt_rot;
}

void player01::show_backlight() {
  const double zoom = stage_matrix().a;
  const double share = (zoom_backlight_off - zoom) / (zoom_backlight_off - zoom_backlight_full);
  backlight.alpha = std::clamp(share, 0.0, 1.0);
}

// Even a cost of nothing restarts the regain.
void player01::spend_boost(double cost) {
  global.p_boost -= cost;
  global.p_boost_recov = 0;
}

void player01::ramp_boost_regain() {
  if (global.p_boost_recov > boost_recov_max) {
    global.p_boost_recov = boost_recov_max;
  } else {
    global.p_boost_recov += boost_recov_rate;
  }
}

void player01::regain_boost() {
  global.p_boost = std::clamp(global.p_boost + global.p_boost_recov, 0.0, global.p_boost_max);
  if (global.p_boost == 0) global.modeflg_flight = false;
}

// The shield takes a hit whole, however far below zero that leaves it.
void player01::take_damage() {
  if (global.p_dmg <= 0) return;
  if (global.danger_flg) {
    global.p_life -= global.p_dmg;
  } else {
    global.p_shield -= global.p_dmg;
    shield_flash.goto_and_play(global.p_shield > 0 ? frame_shield_hit : frame_shield_broken);
  }
  global.p_dmg = 0;
}

void player01::die() {
  global.modeflg_flight = false;
  if (motion() < mt_dead01) return set_motion(mt_dead01);

  atk_flg = false;
  global.game_slow = motion() == mt_dead03 ? Slow::ended : Slow::on;
  if (motion() == mt_dead01) {
    blow_up();
  } else if (motion() == mt_dead02) {
    if (clock() >= clock_may_crash && standing()) set_motion(mt_dead03);
  } else {
    lie_wrecked();
  }
}

void player01::blow_up() {
  if (!global.p_skill_human) {
    const double blast_x = x + blast_spread * (global.random() - 0.5);
    const double blast_y = y + blast_spread * (global.random() - 1);
    root_main().born_efct(blast_x, blast_y, "ef_bom01");
  }
  if (clock() == clock_death_hop) mov_y = death_hop;
  if (clock() >= clock_blown_up && mov_y > 0) set_motion(mt_dead02);
}

void player01::lie_wrecked() {
  break_spd(wreck_brake);
  global.mission_clear_flg = Outcome::failed;
  if (global.dead_time > dead_time_limit) {
    global.battle_end = true;
  } else {
    ++global.dead_time;
  }
}

}  // namespace sortie
