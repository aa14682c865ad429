/*
 * Steers a flying boss towards a shifting point near the mech and breaks off for stabs or a rush.
 * decide() draws an index into the table of motions and a new hover offset; track_target() turns
 * the offset into an angle, and move_script() nudges the speed along it. The distance measured
 * there feeds the next decide(), while the attacks set mov_x themselves at given clocks.
 */
#include "enemies/wasp.h"

namespace sortie {
namespace {

constexpr EnemyStats stats = {
    .enemy_id = enemy_wasp,
    .life = 15000,
    .score = 5000,
    .size = {370, 480},
    .sight = 2000,
    .lock_point = {-63, -443},
    .probe_height = 240,
    .pivot_height = 500,
    .ai_cnt_min = 20,
    .ai_atk_recast_max = 30,
};

// The motion of each decision, all equally likely.
constexpr int carry_on = 0;
// ai_mode is an index into this table, not a motion. Entries 1, 3 and 4 all walk, yet close_in and
// wander name one index each, so reordering the table means changing those two as well.
constexpr int decisions[] = {carry_on,      mt_walkF01,    mt_dashB01, mt_walkF01, mt_walkF01,
                             mt_atkblade01, mt_atkblade02, carry_on,   carry_on,   mt_exatk01};
constexpr int close_in = 1;  // What it does instead of a stab that is out of reach.
constexpr int wander = 3;    // The only one that it acts on while it can't see the mech.

constexpr double steering = 0.5;
constexpr double stab_reach = 500;
constexpr double lunge_spd = 30;
constexpr double blade_dmg = 50;
constexpr double blade_push = 10, blade_lift = 8;

// Motion clocks.
constexpr int push_off = 2;
constexpr int recovery_end = 15;  // Of the back-step, the turn and the end of the charge.
constexpr int rush_start = 30;

constexpr int ex_atk_max = 90;
constexpr int rush_run_up = 30;  // Updates until it is at full speed.
constexpr double rush_thrust = 4;
constexpr double rush_spd = 80;
constexpr double rush_overshoot = 300;
constexpr double rush_lock_y = -240;  // It lies flat, so the mech must aim lower.

double towards(double value, double goal, double step) {
  if (value == goal) return value;
  // The step is not cut short at the goal: 2.8 towards 3 gives 3.3.
  return value < goal ? value + step : value - step;
}

}  // namespace

enb03_wasp::enb03_wasp(const ClipInit& init) : Boss(init, stats) {}

void enb03_wasp::decide() {
  decide_among(std::size(decisions));
  // This leans on the order of the motion numbers, as run_motion() does. The distance is the one
  // from the last track_target(), so it is 0 until the mech has been seen.
  if (decisions[ai_mode] >= mt_atkblade01 && temp_dist_to_tgt > stab_reach) ai_mode = close_in;
  tgt_pos_x_flct = draw(-400, 800);
  tgt_pos_y_flct = draw(0, 60);
}

void enb03_wasp::on_attack_request() { ai_atk_recast_max = draw(30, 30); }

void enb03_wasp::choose_motion() {
  if (tgt_flg) {
    track_target();
    if (!committed_to_shot() && decisions[ai_mode] != carry_on) set_motion(decisions[ai_mode]);
  } else {
    ctrl_key_mt(wander, mt_walkF01);
    face_movement();
  }
}

void enb03_wasp::track_target() {
  const double tgt_pos_x = tgt_x + tgt_pos_x_flct;
  const double tgt_pos_y = tgt_y - tgt_pos_y_flct;
  // A point 100 to the left gives atan2(-100, 0), or -90 degrees, which becomes 90 - 90 = 0;
  // move_script() then takes -cos(0) and heads left.
  tgt_pos_rot = -to_degrees(std::atan2(tgt_pos_x - x, tgt_pos_y - y)) - 90;
  temp_dist_to_tgt = distance(position(), {tgt_x, tgt_y});
}

void enb03_wasp::move_script(double speed) {
  mov_x = towards(mov_x, -std::cos(to_radians(tgt_pos_rot)) * speed, steering);
  mov_y = towards(mov_y, -std::sin(to_radians(tgt_pos_rot)) * speed, steering);
  // On the ground a downward speed is cut to 0, while an upward one is kept so that it can lift
  // off.
  if (!jump_flg) mov_y = std::min(mov_y, 0.0);
}

void enb03_wasp::run_motion() {
  if (motion() < mt_atkblade01) move_script(walk_spd);
  switch (motion()) {
    case mt_idle01:
      turn_mt();
      damp();
      break;
    case mt_walkF01:
    case mt_walkB01:
      hover();
      turn_mt();
      break;
    case mt_dashB01:
      back_off();
      idle_from(recovery_end);
      break;
    case mt_exatk01:
      charge();
      break;
    case mt_atkblade01:
      stab({11}, {23, 24}, 40);
      break;
    case mt_atkblade02:
      stab({22, 34}, {24, 25, 37, 38}, 50);
      break;
    case mt_exatk01end:
    case mt_turn01:
      idle_from(recovery_end);
      damp();
      break;
    case mt_dead01:
      die();
      break;
  }
}

// Steering a second time is what holds it up against gravity.
void enb03_wasp::hover() {
  move_script(walk_spd);
  // The angle runs from -270 to 90 with its seam straight up, so neither test has to wrap round.
  // On steep courses both fail and the motion stays as it is.
  const bool heading_left = std::abs(tgt_pos_rot) < 45;
  const bool heading_right = std::abs(tgt_pos_rot + 180) < 45;
  if (heading_left || heading_right) {
    set_motion(heading_right == faces_right() ? mt_walkF01 : mt_walkB01);
  }
}

void enb03_wasp::back_off() {
  if (clock() == push_off) mov_x = -facing() * dash_spd;
}

void enb03_wasp::stab(std::initializer_list<int> lunges, std::initializer_list<int> hits, int end) {
  if (at_clock(hits)) strike(blade_dmg, forward(blade_push, blade_lift));
  // The lunge is set before damp() and clocks ahead of the blow, so it closes the gap while its
  // speed wears off.
  if (at_clock(lunges)) mov_x = facing() * lunge_spd;
  idle_from(end);
  damp();
}

void enb03_wasp::charge() {
  // Read once, so that the tests below agree even if rush() sets another motion.
  const int now = clock();
  // A finished rush leaves the count above 90; without the reset the next one would end on its
  // first update.
  if (now == 1) ex_atk_cnt = 0;
  back_off();
  now < rush_start ? warn_of_danger() : rush();
  if (now == rush_start) strike(blade_dmg, {mov_x / 2, -blade_lift});
  // Too much speed costs it half, which makes the run-up stutter once.
  if (std::abs(mov_x) > rush_spd) mov_x = std::copysign(dash_spd, mov_x);
}

void enb03_wasp::rush() {
  mov_x += facing() * rush_thrust;
  if (++ex_atk_cnt > ex_atk_max) set_motion(mt_exatk01end);
  // Once it is more than 300 past the mech, the count jumps to 90 and the next update ends the
  // rush.
  if (facing() * (x - tgt_x) > rush_overshoot) ex_atk_cnt = ex_atk_max;
  if (y != tgt_y) mov_y += y < tgt_y ? 1 : -1;
  if (ex_atk_cnt > rush_run_up) mov_x = facing() * rush_spd;
  tgted_y = rush_lock_y;
}

void enb03_wasp::handle_weapons() {
  aim_arms();
  if (!guns_drawn()) {
    // Hiding the guns cuts a burst short, by the same call with which a weapon ends its own cycle.
    for (EnemyWeapon* gun : weapons) gun->park();
  } else if (tgt_flg) {
    serve_attack_request();
  }
  carry_guns_or_bare_arms();
}

}  // namespace sortie
