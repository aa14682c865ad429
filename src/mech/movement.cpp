// What each motion on the ground, in the air and in flight does in one update. A change of motion
// does not end the step: the rest of it still runs.
#include "battle/manager.h"
#include "mech/player.h"

namespace sortie {
namespace {

constexpr int clock_walking = 3;
constexpr int clock_impulse = 3;  // Of a jump or a dash.
constexpr int clock_down_impulse = 2;
constexpr int clock_braked = 4;
constexpr int clock_landed = 7;

constexpr double standing_brake = 1.2;
constexpr double hover_brake = 1.2;
constexpr double thrust_cost = 1;       // An update.
constexpr double upward_share = 0.75;   // Of an impulse, outside flight.
constexpr double dash_gain = 0.5;       // An update,
constexpr double most_dash_gain = 1.3;  // up to this many times the dash speed.
constexpr int short_dash_max = 10;

constexpr int dust_period = 2;
constexpr double landing_dust_spread = 60;
constexpr double thruster_height = 20;
constexpr double particle_spread = 90;
constexpr std::string_view boost_particles[] = {"ef_p_boost_particle01", "ef_p_boost_particle01",
                                                "ef_p_boost_particle02", "ef_p_boost_particle03",
                                                "ef_p_boost_particle03"};

struct Forms {
  int forward, backward;
};

constexpr Forms two_way_motions[] = {
    {mt_walkF01, mt_walkB01},       {mt_jumpF01, mt_jumpB01},       {mt_fallF01, mt_fallB01},
    {mt_dashF01, mt_dashB01},       {mt_dfallF01, mt_dfallB01},     {mt_f_moveF01, mt_f_moveB01},
    {mt_f_moveFU01, mt_f_moveBU01}, {mt_f_moveFD01, mt_f_moveBD01},
};

// The touch decoder's angles are 0 up and 90 left.
Point along(double degrees, double length) {
  return {-std::sin(to_radians(degrees)) * length, -std::cos(to_radians(degrees)) * length};
}

// Never snaps, so a speed swings a little around its goal.
void ease(double& speed, double goal) {
  if (speed != goal) speed += speed < goal ? 1 : -1;
}

}  // namespace

void player01::step_motion() {
  const int shown = motion();
  // clang-format off
  switch (shown) {
    case mt_idle01:    idle(); break;
    case mt_walkF01:   walk(walk_spd); break;
    case mt_walkB01:   walk(walk_spd / 3 * 2); break;
    case mt_jump01:    jump(mt_fall01); break;
    case mt_jumpF01:   jump(mt_fallF01); break;
    case mt_jumpB01:   jump(mt_fallB01); break;
    case mt_fall01:
    case mt_fallF01:
    case mt_fallB01:   if (standing()) set_motion(mt_rand01); break;
    case mt_rand01:    land(); break;
    case mt_dashF01:
    case mt_dashB01:   dash(shown == mt_dashF01); break;
    case mt_dbreakF01:
    case mt_dbreakB01: brake_dash(); break;
    case mt_dfall01:
    case mt_dfallF01:
    case mt_dfallB01:  dash_down(); break;
    case mt_f_idle01:  break_spd_flight(hover_brake); break;
    default:           if (shown >= mt_f_moveF01 && shown <= mt_f_moveBD01) flightmove_script();
  }
  // clang-format on
  turn_to_match(shown);
}

void player01::idle() {
  if (!standing()) set_motion(mt_fall01);
  if (global.modeflg_flight) set_motion(mt_f_idle01);
  break_spd(standing_brake);
}

void player01::walk(double speed) {
  if (clock() >= clock_walking) mov_x = side_flg * speed;
  if (!standing()) set_motion(mt_fall01);
}

void player01::jump(int then_fall) {
  if (clock() == clock_impulse) dash_script();
  if (global.modeflg_flight) spend_boost(thrust_cost);
  if (clock() > clock_impulse && !standing() && mov_y >= 0) set_motion(then_fall);
  p_skill_lmtoff_atk();
}

void player01::land() {
  global.lmtoff_efct_stop = true;
  global.modeflg_flight = false;
  if (standing()) raise_dust(x + landing_dust_spread * (global.random() - 0.5));
  if (clock() >= clock_landed) set_motion(mt_idle01);
  break_spd(standing_brake);
}

void player01::dash(bool forward) {
  const int brake = forward ? mt_dbreakF01 : mt_dbreakB01;
  if (clock() == clock_impulse) {
    dash_script();
    short_dash_cnt = 0;
    dash_cnt = 0;
  }
  if (global.p_skill_shortdash) ++short_dash_cnt;
  if (clock() > clock_impulse) {
    if (std::abs(mov_x) < 1 || short_dash_cnt > short_dash_max) set_motion(brake);
    dash_script2();
  }
  // A retreat pays after the test, and so lasts one update longer.
  if (forward) spend_boost(thrust_cost);
  if (global.p_boost <= 0) {
    global.modeflg_flight = false;
    set_motion(brake);
  }
  p_skill_lmtoff_atk();
  if (!forward) spend_boost(thrust_cost);
}

void player01::brake_dash() {
  if (clock() >= clock_braked) set_motion(mt_idle01);
  if (standing()) break_spd(standing_brake);
}

void player01::dash_down() {
  if (clock() == clock_down_impulse) dash_script();
  if (global.modeflg_flight) spend_boost(thrust_cost);
  if (standing()) set_motion(mt_rand01);
  p_skill_lmtoff_atk();
}

// Passing the target, or losing it, changes a motion's form without starting it again.
void player01::turn_to_match(int motion_id) {
  for (const auto& [forward, backward] : two_way_motions) {
    if (motion_id == forward) turn_mtFB(backward);
    if (motion_id == backward) turn_mtBF(forward, /*clocks_back=*/1);
  }
}

// The impulse follows the flick's own angle; its code only chose the motion.
void player01::dash_script() {
  p_skill_lmtoff_efct();
  const Point impulse = along(global.flick_rot, boost_low ? dash_spd / 2 : dash_spd);
  mov_x = impulse.x;
  mov_y = impulse.y;
  if (!global.modeflg_flight && mov_y < 0) mov_y *= upward_share;
  efct_boost_particle();
}

void player01::dash_script2() {
  if (dash_cnt < most_dash_gain * dash_spd) dash_cnt += dash_gain;
  const double tgt_mov_x = along(global.flick_rot, dash_spd + dash_cnt).x;
  ease(mov_x, tgt_mov_x);
  if (standing() && mov_y > 0) mov_y = 0;
}

void player01::break_spd_flight(double factor) {
  break_spd(factor);
  mov_y = braked(mov_y, factor);
}

// Steers on along the last drag after the finger has lifted.
void player01::flightmove_script() {
  const Point goal = along(global.drag_rot, walk_spd);
  ease(mov_x, goal.x);
  ease(mov_y, goal.y);
  if (!global.modeflg_flight) set_motion(mt_fall01);
}

void player01::raise_dust(double at_x) { root_main().born_efct(at_x, y, gnd_efct[hitgnd_type]); }

void player01::efct_granddash() {
  if (!standing() || std::abs(mov_x) <= walk_spd || ++ef_lag < dust_period) return;
  raise_dust(x);
  ef_lag = 0;
}

void player01::efct_boost_particle() {
  if (global.p_skill_human) return;
  root_main1& battle = root_main();
  const double ef_boost_rot = 90 - to_degrees(std::atan2(mov_x, mov_y));
  battle.born_efct_rot(x, y - thruster_height, ef_boost_rot, "ef_p_boost_sw01");
  for (const std::string_view particle : boost_particles) {
    const double ef_boost_rot2 = ef_boost_rot + particle_spread * (global.random() - 0.5);
    battle.born_efct_rot(x, y - thruster_height, ef_boost_rot2, particle);
  }
}

}  // namespace sortie
