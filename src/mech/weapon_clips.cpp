#include "mech/weapon_clips.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr int no_fire_frame = 0;
constexpr int usual_fire_frame = 5;

constexpr int frame_tap_wait = 4;
constexpr int frame_tap_test = 5;
constexpr int burst_shots = 3;
constexpr int burst_gap = 7;

constexpr int frame_charging = 6;
constexpr int frame_charged = 8;
constexpr int frame_ready = 11;
constexpr int charge_pt_max = 50;

// One pass of a gatling's loop, in frames from its first shot.
constexpr int pass_start = -1;
constexpr int pass_second_shot = 2;
constexpr int pass_end = 3;

// The longer a gatling has been running down, the more of the spin-up it has to repeat.
struct Recovery {
  int frame;
  int resume_from;
};
constexpr Recovery recoveries[] = {{25, 13}, {30, 10}};

constexpr int plate_frames = 5;

int fire_frame_of(Cycle cycle) {
  if (cycle == Cycle::none) return no_fire_frame;
  return cycle == Cycle::tap || cycle == Cycle::burst ? frame_tap_wait : usual_fire_frame;
}

}  // namespace

WeaponClip::WeaponClip(const ClipInit& init, const WeaponKind& kind, int arm)
    : BattleClip(init),
      kind(kind),
      arm(arm),
      timing(arm == 1 ? kind.arm1 : kind.arm2),
      fire_frame(fire_frame_of(kind.cycle)) {}

void WeaponClip::start_cycle() {
  if (current_frame() < fire_frame) goto_and_play(fire_frame);
}

bool WeaponClip::halts() {
  if (global.battle_end) stop();
  return global.battle_end;
}

void WeaponClip::rest() {
  if (!halts()) goto_and_stop(idle_frame);
}

void WeaponClip::fire() {
  if (halts()) return;
  const Volley& volley = kind.volley;
  const bool last = ammo() == 1 && !volley.last_round.empty();
  shot_rot += scatter(volley.turn);
  for (int i = 0; i < volley.shots; ++i) {
    shot_rot += scatter(volley.turn_each);
    shot_x += scatter(volley.offset_each);
    shot_y += scatter(volley.offset_each);
    root_main().born_p_shot(last ? volley.last_round : volley.shot, shot_x, shot_y, shot_rot);
  }
  ammo() -= volley.rounds;
}

double WeaponClip::scatter(double most) {
  return most == 0 ? 0 : most - 2 * most * global.random();
}

void AutomaticGun::on_frame(int frame) {
  if (frame == timing.first_shot) fire();
  if (ends_cycle(frame)) rest();
}

void TapGun::on_frame(int frame) {
  if (frame == frame_tap_test && !global.battle_end) {
    goto_and_play(triggered() ? timing.first_shot : frame_tap_wait);
  }
  if (fires_on(frame)) fire();
  if (ends_cycle(frame)) rest();
}

bool TapGun::fires_on(int frame) const {
  const int shots = kind.cycle == Cycle::burst ? burst_shots : 1;
  const int since_first = frame - timing.first_shot;
  return since_first >= 0 && since_first % burst_gap == 0 && since_first / burst_gap < shots;
}

void Railgun::on_frame(int frame) {
  if (ends_cycle(frame)) {
    if (!halts()) goto_and_play(idle_frame);
  } else if (frame == fire_frame) {
    charge_pt = 0;
  } else if (frame == frame_charging) {
    if (++charge_pt > charge_pt_max) go_on_from(frame_charged);
  } else if (frame == frame_ready) {
    if (!halts() && triggered()) goto_and_play(timing.first_shot);
  } else if (frame == frame_charging + 1 || frame == frame_ready + 1) {
    repeat_from(frame - 1);
  } else if (frame == timing.first_shot && !halts()) {
    // The beam, and the slug that flies along it.
    fire();
    root_main().born_p_shot("shot_rg_bullet", shot_x, shot_y, shot_rot);
  }
}

void Railgun::repeat_from(int frame) {
  if (!global.battle_end) {
    go_on_from(frame);
  } else if (arm == 2) {
    stop();
  }
}

// The mech stops its clips for a pause once they have moved on a frame. Set playing again there,
// the charge would go on all through the pause.
void Railgun::go_on_from(int frame) { playing() ? goto_and_play(frame) : goto_and_stop(frame); }

void Gatling::on_frame(int frame) {
  const int in_pass = frame - timing.first_shot;
  if (in_pass == 0 || in_pass == pass_second_shot) fire();
  if (in_pass == pass_end) keep_firing_from(timing.first_shot + pass_start);
  for (const Recovery& recovery : recoveries) {
    if (frame == recovery.frame) keep_firing_from(recovery.resume_from);
  }
  if (ends_cycle(frame)) go_idle(frame);
}

// The heavy gatling idles in a loop. The light one stands still: on arm 1, after its first cycle.
void Gatling::go_idle(int frame) {
  const bool light = kind.cycle == Cycle::light_gatling;
  if (light && arm == 2) {
    rest();
  } else if (light && frame == timing.return_frame) {
    goto_and_stop(idle_frame);
  } else {
    goto_and_play(idle_frame);
  }
}

void Gatling::keep_firing_from(int frame) {
  if (atk_flg && ammo() > 0) goto_and_play(frame);
}

void ShieldEmitter::on_frame(int frame) {
  if (frame >= timing.first_shot && frame < timing.first_shot + plate_frames) make_plate();
  if (ends_cycle(frame)) rest();
}

void ShieldEmitter::make_plate() {
  root_main().born_p_sld(kind.volley.shot, shot_x, shot_y, shot_rot, arm);
  // The jump back runs the first plate frame at once, so a held shield makes two plates a frame.
  if (atk_flg) goto_and_play(timing.first_shot);
  if (ammo() <= 0) goto_and_play(timing.return_frame);
}

}  // namespace sortie
