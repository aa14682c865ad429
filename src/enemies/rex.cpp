/*
 * Maps drawn decisions to the moves of a large ground boss and times its attacks by the clock of
 * their motions. With the mech in sight choose_motion() goes to hunt(), otherwise to search();
 * run_motion() then hands over to the method of the current move, which strikes, pushes and brakes
 * at set clocks. The guns run beside this in handle_weapons(), and breath() feeds them by leaving
 * a request in atk_flg. RexMotion poses the head from a table of cues.
 */
#include "enemies/rex.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr EnemyStats stats = {
    .enemy_id = enemy_rex,
    .life = 15000,
    .score = 5000,
    .size = {600, 320},
    .sight = 2000,
    .lock_point = {-151, -218},
    .probe_height = 150,
    .pivot_height = 160,
    .ai_cnt_min = 10,
    .ai_atk_recast_max = 30,
};

enum Decision {
  carry_on,
  jump_up,
  swipe,
  approach,
  charge,
  hop_back,
  leap,
  retreat,
  bite,
  breathe,
  decision_count
};

constexpr double jump_pw = 20;
constexpr double blade_dmg = 100;
constexpr double lunge_spd = 30;
constexpr double braking_distance = 200;
constexpr int recovery_end = 15;  // The last clock of the landing, the brake and the turn.

enum Head { jaws_shut = 1, at_ease, snarling, jaws_open, breathing };

// The bite's cues go with the strikes in triple_bite(): the jaws are open from 17 to 22, 24 to 29
// and 32 to 37, around the blows at 20, 27 and 34. Move one set and the other has to follow.
constexpr RexMotion::Cue head_cues[] = {
    {"eb02_mt_idle01", 1, at_ease},
    {"eb02_mt_breath01", 8, breathing},
    {.motion = "eb02_mt_breath01", .frame = 30, .glow_frame = 20},
    {.motion = "eb02_mt_breath01", .frame = 95, .glow_frame = 35},
    {"eb02_mt_tailatk01", 1, snarling},
    {"eb02_mt_tailatk02", 1, snarling},
    {"eb02_mt_biteatk01", 1, snarling},
    {"eb02_mt_biteatk01", 17, jaws_open},
    {"eb02_mt_biteatk01", 22, jaws_shut},
    {"eb02_mt_biteatk01", 24, jaws_open},
    {"eb02_mt_biteatk01", 29, jaws_shut},
    {"eb02_mt_biteatk01", 32, jaws_open},
    {"eb02_mt_biteatk01", 37, jaws_shut},
};

}  // namespace

enb02_rex::enb02_rex(const ClipInit& init) : Boss(init, stats) {}

void enb02_rex::decide() {
  decide_among(decision_count);
  // In the air only the two walks survive; a jump, dash or attack drawn there is dropped, since
  // those push off from the ground or set their own speed.
  if (jump_flg && ai_mode != approach && ai_mode != retreat) ai_mode = carry_on;
}

// From the first request on, this draw replaces the 30 given in the stats.
void enb02_rex::on_attack_request() { ai_atk_recast_max = draw(10, 20); }

void enb02_rex::choose_motion() {
  if (!tgt_flg) {
    // A shot under way blocks new moves only while the mech is in sight; search() goes ahead
    // regardless.
    search();
  } else if (!committed_to_shot()) {
    hunt();
  }
}

void enb02_rex::hunt() {
  ctrl_key_mt(jump_up, mt_jump01);
  ctrl_key_mt(swipe, mt_atkblade01);
  ctrl_key_mt(approach, mt_walkF01, target_side());
  ctrl_key_mt(charge, mt_dashF01, target_side());
  ctrl_key_mt(hop_back, mt_dashB01, -target_side());
  ctrl_key_mt(leap, mt_atkblade02);
  ctrl_key_mt(retreat, mt_walkB01, -target_side());
  ctrl_key_mt(bite, mt_atkblade03);
  ctrl_key_mt(breathe, mt_exatk01);
}

// It makes for the place where it last saw the mech.
void enb02_rex::search() {
  side_flg = target_side();
  ctrl_key_mt(jump_up, mt_jump01);
  // With no mech in sight there is nothing to back away from, so the codes for retreating stand
  // for advancing as well.
  for (const int code : {approach, retreat}) ctrl_key_mt(code, mt_walkF01, side_flg);
  for (const int code : {charge, hop_back}) ctrl_key_mt(code, mt_dashF01, side_flg);
  face_movement();
}

void enb02_rex::run_motion() {
  switch (motion()) {
    case mt_idle01:
      fall_if_airborne();
      turn_mt();
      damp();
      break;
    case mt_walkF01:
    case mt_walkB01:
      move_script(walk_spd);
      fall_if_airborne();
      turn_mt();
      break;
    case mt_jump01:
      jump();
      break;
    case mt_fall01:
      land_if_grounded();
      break;
    case mt_rand01:
    case mt_dbreakF01:
    case mt_turn01:
      damp();
      idle_from(recovery_end);
      break;
    case mt_dashF01:
      dash_strike();
      break;
    case mt_dashB01:
      back_hop();
      break;
    case mt_exatk01:
      breath();
      break;
    case mt_atkblade01:
      tail_swipe();
      break;
    case mt_atkblade02:
      leaping_tail();
      break;
    case mt_atkblade03:
      triple_bite();
      break;
    case mt_dead01:
      die();
      break;
  }
}

void enb02_rex::jump() {
  constexpr int push_off = 8, earliest_end = 10;
  if (clock() == push_off) mov_y -= jump_pw;
  // Both conditions count: not before clock 10, and not while it is still rising.
  if (clock() >= earliest_end && mov_y >= 0) fall_if_airborne();
}

// Shared by the back-step and the leap. The sideways speed is replaced, while the lift, half a
// jump's 20, is taken off the current mov_y.
void enb02_rex::hop(int side) {
  mov_x = side * dash_spd;
  mov_y -= jump_pw / 2;
}

void enb02_rex::dash_strike() {
  move_script(dash_spd);
  if (at_clock({17, 27})) strike(blade_dmg / 2, forward(5, 8));
  // Only the horizontal gap counts, so a mech high overhead stops it too. A dash that starts
  // within 200 brakes before clock 17 and lands no blow.
  if (std::abs(x - tgt_x) < braking_distance) set_motion(mt_dbreakF01);
}

void enb02_rex::back_hop() {
  constexpr int push_off = 5, earliest_end = 10;
  if (clock() == push_off) hop(-facing());
  // At clock 5 it still stands on the ground, so a landing test that early would end the hop
  // before it had left.
  if (clock() >= earliest_end) land_if_grounded();
}

void enb02_rex::tail_swipe() {
  constexpr int lash = 16, end = 35;
  if (clock() == lash) strike(blade_dmg, forward(20, 8));
  damp();
  idle_from(end);
}

// Nothing brakes the leap, so it skids on after it has landed.
void enb02_rex::leaping_tail() {
  constexpr int push_off = 22, end = 40;
  if (clock() < push_off) damp();
  if (clock() == push_off) hop(facing());
  if (at_clock({28, 29})) strike(blade_dmg, forward(20, 10));
  // Handing over to the fall lets the usual landing rule finish the move, whether it is still in
  // the air or already down.
  if (clock() >= end) set_motion(mt_fall01);
}

void enb02_rex::triple_bite() {
  constexpr int end = 45;
  if (at_clock({20, 27, 34})) strike(blade_dmg / 2, forward(5, 8));
  // Each lunge comes two clocks after a bite and carries it towards the next one. It has to
  // precede damp(), which then wears the 30 down.
  if (at_clock({22, 29})) mov_x = facing() * lunge_spd;
  damp();
  idle_from(end);
}

void enb02_rex::breath() {
  constexpr int wind_up_end = 24, beam_start = 30, beam_end = 95, end = 120;
  if (clock() <= wind_up_end) {
    warn_of_danger();
  } else {
    atk_flg = Attack::requested;  // So the arms open fire the moment that it is over.
  }
  // Both ends are included, so the beam covers 66 clocks, and fire_beam() adds its flash on the 33
  // odd ones.
  if (clock() >= beam_start && clock() <= beam_end) fire_beam();
  damp();
  idle_from(end);
}

void enb02_rex::fire_beam() {
  const Clip& skull = motion_clip().child("head");
  const auto [exatk_x, exatk_y] = muzzle_point(skull, {}, 0);
  const double exatk_rot = shot_angle(skull.rotation);
  root_main().born_e_shot("shot_beamL01", exatk_x, exatk_y, exatk_rot);
  if (clock() % 2 == 1) root_main().born_efct_rot(exatk_x, exatk_y, exatk_rot, "ef_fire_beamL01");
}

// Putting the guns away does not stop them: a burst that has begun is fired to its end.
void enb02_rex::handle_weapons() {
  aim_arms();
  // A request made while the guns are away is not served here; it waits in atk_flg until they are
  // drawn.
  if (tgt_flg && guns_drawn()) serve_attack_request();
  carry_guns_or_bare_arms();
}

std::span<const RexMotion::Cue> RexMotion::cues() { return head_cues; }

void RexMotion::on_frame(int frame) {
  // The loop has no early exit, so several cues may share a frame. A zero in either field leaves
  // that part as it is.
  for (const Cue& cue : head_cues) {
    if (cue.frame != frame || cue.motion != class_name()) continue;
    if (cue.head_frame != 0) child("head").goto_and_stop(cue.head_frame);
    if (cue.glow_frame != 0) child("head.main").goto_and_play(cue.glow_frame);
  }
}

}  // namespace sortie
