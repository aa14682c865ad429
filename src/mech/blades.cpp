// Blade attacks. Contact starts one, chosen by the motion that it interrupts. On its hit clocks it
// publishes `blade_atk`, which the battle manager deals to every enemy that the mech touches.
#include "mech/body.h"
#include "mech/player.h"

namespace sortie {
namespace {

// Which of the motion clip's blades strike.
enum class Strike { single, first, second, both };

// Slots that a row leaves out keep clock 0, which no frame counted from 1 matches.
struct Hit {
  int clock = 0;
  Strike strike = Strike::single;
};

struct BladeMotion {
  int motion;
  int on_tap;               // 0 for none.
  double brake_x, brake_y;  // Divisors; 1 for none.
  std::array<Hit, 4> hits;
  int last_clock, then;  // 0 for one that ends in a way of its own.
};

using enum Strike;

// clang-format off
constexpr BladeMotion blade_motions[] = {
    // motion               a tap calls        brakes    hit clocks               ends at, in
    {mt_atkblade01,         mt_atkblade03,     1.1, 1.2, {{{3}, {10}}},           16, mt_fall01},
    {mt_atkblade04,         mt_atkblade03,     1.1, 1,   {{{2}, {9}}},            0,  0},
    {mt_atkblade05,         mt_atkblade03,     1.1, 1.5, {{{4}}},                 10, mt_fall01},
    {mt_atkblade06,         mt_atkblade03,     1.1, 1,   {{{4}, {10}}},           16, mt_fall01},
    {mt_atkblade03,         0,                 1,   1,   {{{3}, {5}}},            0,  0},
    {mt_atkblade03_end,     0,                 1.2, 1,   {},                      13, mt_idle01},
    {mt_atkblade03_end2,    0,                 1.2, 1,   {},                      13, mt_f_idle01},
    {mt_atkbladetwin01,     mt_atkbladetwin03, 1.1, 1.2, {{{3, first}, {8, second}, {13, second},
                                                           {19, both}}},          0,  0},
    {mt_atkbladetwin06,     mt_atkbladetwin03, 1.1, 1,   {{{3, first}, {9, second},
                                                           {17, both}}},          19, mt_fall01},
    {mt_atkbladetwin03,     0,                 1,   1,   {{{3, both}, {4, both},
                                                           {5, both}}},           0,  0},
    {mt_atkbladetwin03_end, 0,                 1.2, 1,   {},                      13, mt_idle01},
};
// clang-format on

constexpr int clock_second_swing = 7;
constexpr int clock_combo_repeats = 14;
// Lies past the second hit at 10 and just before the row's end at 16, so a combo sent here
// recovers without striking again.
constexpr int clock_combo_recovers = 15;
// Each lies two clocks after a hit of mt_atkbladetwin01. The last one must stay at the back,
// because repeat_twin_combo restarts the combo there.
constexpr std::array<int, 4> twin_contact_checks = {5, 10, 15, 21};

constexpr int clock_hop = 2;  // Of the plunge and the spins.
constexpr double plunge_hop = -5;
// The hop comes at clock 2, so a plunge begun on the ground has time to leave it; testing at once
// would end the motion before it rose.
constexpr int clock_plunge_may_land = 4;
constexpr int clock_plunge = 9;

constexpr double spin_cost = 10;
constexpr double spin_hop = -10;
constexpr int clock_spin_may_end = 5;
// Counted from clock_spin_may_end, and passed rather than reached: the spin ends in flight on the
// 16th counted update.
constexpr int blade_roll_limit = 15;

// Both ends count. The callers rely on the numeric order of the motion ids, so reordering those
// changes which motions belong to a group.
bool within(int motion, int from, int to) { return motion >= from && motion <= to; }

// The plunge and the air slash have only a single-blade form, so they ignore `twin`. Any motion
// outside the three ranges, such as walking, starts the ground combo.
int attack_out_of(int motion, bool twin) {
  if (within(motion, mt_dfall01, mt_dfallB01)) return mt_atkblade04;
  if (within(motion, mt_jump01, mt_jumpB01)) return mt_atkblade05;
  if (within(motion, mt_dashF01, mt_dashB01)) return twin ? mt_atkbladetwin06 : mt_atkblade06;
  return twin ? mt_atkbladetwin01 : mt_atkblade01;
}

// The damage is read off the frame that the blade clip stands on, so show_blades must have set it
// in an earlier update. Two blades add up: one great blade and one beam blade give 200 + 100 =
// 300.
int damage_of(Strike strike, const Clip& motion_clip) {
  if (strike == both) return damage_of(first, motion_clip) + damage_of(second, motion_clip);
  const char* blade = strike == single ? "wep_bld" : strike == first ? "wep_bld1" : "wep_bld2";
  return motion_clip.child<wep_blds>(blade).blade_atk();
}

}  // namespace

bool player01::in_blade_motion() const {
  return within(motion(), mt_atkblade01, mt_atkbladetwin06);
}

// Runs after take_commands, so a command given in contact has already set atk_blade_cnt and holds
// the attack off in the same update.
void player01::goto_bldatk() {
  if (!atk_blade_flg || atk_blade_cnt > 0) return;
  const int blades = arms[0].blade_ready() + arms[1].blade_ready();
  const bool twin = blades == 2;
  // Twin blades also cut into a plunge or an air slash, which are single-blade motions.
  const int first_unbroken = twin ? mt_atkbladetwin03 : mt_atkblade03;
  if (blades > 0 && motion() < first_unbroken) set_motion(attack_out_of(motion(), twin));
}

void player01::step_blade_motion() {
  // The result is used without a check for the end of the table, so every motion that
  // in_blade_motion accepts needs a row.
  const BladeMotion& row =
      *std::find_if(std::begin(blade_motions), std::end(blade_motions),
                    [this](const BladeMotion& each) { return each.motion == motion(); });
  if (row.brake_x != 1) break_spd(row.brake_x);
  mov_y /= row.brake_y;
  for (const Hit& hit : row.hits) {
    // Matched before continue_blade_motion, which may move the clock or change the motion.
    // main_script clears blade_atk at the start of each update, so a hit lasts for one.
    if (hit.clock == clock()) global.blade_atk = damage_of(hit.strike, motion_clip());
  }
  continue_blade_motion();
  // `row` still belongs to the motion that the step began with, while clock() is read anew.
  if (row.then != 0 && clock() >= row.last_clock) set_motion(row.then);
  // Comes last, so a tap on the update that ends the motion still wins over the fall.
  if (row.on_tap != 0) ctrl_key_mt(Direction::tap, row.on_tap, 0, spin_cost);
}

void player01::continue_blade_motion() {
  // clang-format off
  switch (motion()) {
    case mt_atkblade01:         repeat_combo(); break;
    case mt_atkbladetwin01:     repeat_twin_combo(); break;
    case mt_atkblade04:         plunge(); break;
    case mt_atkblade03:         spin(/*twin=*/false); break;
    case mt_atkbladetwin03:     spin(/*twin=*/true); break;
    case mt_atkblade03_end:
    case mt_atkbladetwin03_end: if (standing()) raise_dust(x); break;
    default:                    break;
  }
  // clang-format on
}

// Without contact at clock 7 the combo skips to 15 and misses its hit at 10. With contact at 14 it
// starts over; otherwise it runs on to 16 and falls.
void player01::repeat_combo() {
  if (clock() == clock_second_swing && !atk_blade_flg) {
    motion_clip().goto_and_play(clock_combo_recovers);
  }
  if (clock() == clock_combo_repeats && atk_blade_flg) motion_clip().goto_and_play(1);
}

// Losing contact at any check drops the mech into a fall, so a miss at clock 5 cancels the hits at
// 8, 13 and 19. Contact at 21 starts the combo again.
void player01::repeat_twin_combo() {
  if (atk_blade_flg) {
    if (clock() == twin_contact_checks.back()) motion_clip().goto_and_play(1);
  } else if (std::count(twin_contact_checks.begin(), twin_contact_checks.end(), clock()) > 0) {
    set_motion(mt_fall01);
  }
}

void player01::plunge() {
  if (clock() == clock_hop) mov_y = plunge_hop;
  if (clock() == clock_plunge) mov_y = gravity_max;
  if (clock() >= clock_plunge_may_land && standing()) set_motion(mt_atkblade03_end);
}

// A spin lasts until it touches down. In flight, where it never would, it is counted out.
void player01::spin(bool twin) {
  const bool flying = global.modeflg_flight;
  // Cleared while the spin starts up, so updates counted in an earlier spin do not shorten this
  // one.
  if (clock() <= clock_hop) blade_roll_num = 0;
  if (clock() == clock_hop && !flying) mov_y = spin_hop;
  if (clock() < clock_spin_may_end) return;
  const bool over = flying ? ++blade_roll_num > blade_roll_limit : standing();
  if (!over) return;
  // The twin spin has one end for both cases. It finishes in mt_idle01, where idle() passes a
  // flying mech on to mt_f_idle01.
  const int single_end = flying ? mt_atkblade03_end2 : mt_atkblade03_end;
  set_motion(twin ? mt_atkbladetwin03_end : single_end);
}

// Must follow ctrl_arms, whose dress() puts the weapons back into the hands that are emptied here.
// When both arms hold ready blades in a single-blade motion, the second arm's blade is the one
// shown.
void player01::show_blades() {
  if (within(motion(), mt_atkblade01, mt_atkblade06)) {
    for (const Arm& arm : arms) {
      if (arm.blade_ready()) motion_clip().child("wep_bld").goto_and_stop(arm.weapon_frame());
      arm.empty_hand();
    }
  } else if (within(motion(), mt_atkbladetwin01, mt_atkbladetwin06)) {
    motion_clip().child("wep_bld1").goto_and_stop(arms[0].weapon_frame());
    motion_clip().child("wep_bld2").goto_and_stop(arms[1].weapon_frame());
  }
}

}  // namespace sortie
