/*
 * Turns drawn decision codes into motions and motions into speeds for a one-armed walker, and aims
 * its weapon apart from both. decide() leaves a code in ai_mode, choose_motion() maps it to a
 * motion, and run_motion() applies that motion's rule by its clock. handle_weapons() points the
 * arm in weparm2, which equip() must have set first, together with the weapon. FixedGunner reuses
 * these steps with other numbers and its own rules for take-off and the peak of a jump.
 */
#include "enemies/gunner.h"

namespace sortie {
namespace {

constexpr GunnerKind light_gunner = {
    .body_class = "e01_main",
    .stats = {.enemy_id = enemy_light_gunner,
              .life = 200,
              .score = 50,
              .size = {60, 60},
              .sight = 1200,
              .lock_point = {0, -30},
              .probe_height = 30,
              .pivot_height = 30,
              .ai_cnt_min = 20,
              .ai_atk_recast_max = 30},
    .walk_spd = 7,
    .dash_spd = 20,
    .jump_pw = 15,
};

// A copy of the light kind with some fields replaced, so a change to light_gunner's size, sight or
// lock point carries over to this one and to both fixed kinds.
constexpr GunnerKind heavy_gunner = [] {
  GunnerKind kind = light_gunner;
  kind.body_class = "e02_main";
  kind.stats.enemy_id = enemy_heavy_gunner;
  kind.stats.life = 500;
  kind.stats.score = 250;
  kind.stats.ai_cnt_min = 10;
  kind.walk_spd = 10;
  kind.dash_spd = 30;
  kind.jump_pw = 20;
  return kind;
}();

constexpr GunnerKind fixed_light_gunner = [] {
  GunnerKind kind = light_gunner;
  kind.stats.sight = 800;
  kind.stats.pivot_height = 0;
  kind.walk_spd = 5;
  kind.jump_pw = 30;
  return kind;
}();

constexpr GunnerKind fixed_heavy_gunner = [] {
  GunnerKind kind = heavy_gunner;
  kind.stats.pivot_height = 0;
  return kind;
}();

constexpr MotionPair walks = {mt_walkF01, mt_walkB01};
constexpr MotionPair jumps = {mt_jumpF01, mt_jumpB01};
constexpr MotionPair falls = {mt_fallF01, mt_fallB01};
constexpr MotionPair dashes = {mt_dashF01, mt_dashB01};
constexpr MotionPair dives = {mt_dfallF01, mt_dfallB01};

// Motion clocks.
constexpr int first_step = 3;
constexpr int push_off = 2;  // Of a jump, a dive and the hop in which it dies.
constexpr int dash_start = 3;
constexpr int landing_end = 7;
constexpr int brake_end = 4;
constexpr int death_end = 15;

constexpr double death_hop = 5;
constexpr Rect blast_area = Rect::sized(-25, -50, 50, 50);

}  // namespace

void en01_gunner00::main_script() {
  EnemyController::main_script();
  if (global.battle_end && global.game_pause == Pause::running) weapon().shut_down();
}

void en01_gunner00::set_up() {
  const int weight = enemy_type / 10;
  const GunnerKind& kind = weight == 2 ? heavy_gunner : light_gunner;
  set_body(kind.body_class);
  // Type 12 gives weight 1 and frame 2; type 21 gives weight 2 and frame 1 * 2 = 2; type 22 gives
  // frame 4. The body has to be set first, because equip() looks up the arm inside it.
  equip(kind, enemy_type % 10 * weight);
  ai_cnt = draw(0, 10);  // So that a squad does not move in step.
}

void en01_gunner00::equip(const GunnerKind& kind, int weapon_frame) {
  take_stats(kind.stats);
  walk_spd = kind.walk_spd;
  dash_spd = kind.dash_spd;
  jump_pw = kind.jump_pw;
  wep_type = weapon_frame;
  weparm2 = &body().child("weparm2");
  weparm2->goto_and_stop(wep_type);
  weapons = {&weparm2->child<EnemyWeapon>("main")};
  show_arm();
}

// One more than the last code, so that the dash can be drawn; FixedGunner passes dash_right itself
// and so leaves it out.
void en01_gunner00::decide() { decide_among(dash_right + 1); }

void en01_gunner00::decide_among(int decisions) {
  ai_mode = draw_code(decisions);
  // Codes 4 to 6 are the dives, which need height to fall from, so on the ground they turn into
  // doing nothing new.
  if (!jump_flg && ai_mode >= dive_right && ai_mode <= dive_left) ai_mode = carry_on;
}

void en01_gunner00::choose_motion() {
  tgt_flg ? face_target() : face_movement();
  ctrl_key_mt(jump_up, mt_jump01);
  ctrl_key_mt(jump_right, jumps, right);
  ctrl_key_mt(walk_right, walks, right);
  ctrl_key_mt(dive_right, dives, right);
  ctrl_key_mt(dive_down, mt_dfall01);
  ctrl_key_mt(dive_left, dives, left);
  ctrl_key_mt(walk_left, walks, left);
  ctrl_key_mt(jump_left, jumps, left);
  if (tgt_flg) ctrl_key_mt(dash_right, dashes, right);
}

void en01_gunner00::run_motion() {
  const int running = motion();
  switch (running) {
    case mt_idle01:
      damp();
      fall_if_airborne();
      break;
    case mt_walkF01:
      walk(walk_spd);
      break;
    case mt_walkB01:
      // Backwards it makes two thirds of its pace: 7 / 3 * 2 is about 4.7 for the light gunner.
      walk(walk_spd / 3 * 2);
      break;
    case mt_jump01:
      jump(mt_fall01);
      break;
    case mt_jumpF01:
      jump(mt_fallF01);
      break;
    case mt_jumpB01:
      jump(mt_fallB01);
      break;
    case mt_fall01:
    case mt_fallF01:
    case mt_fallB01:
      land_if_grounded();
      break;
    case mt_rand01:
      damp();
      idle_from(landing_end);
      break;
    case mt_dashF01:
      dash(mt_dbreakF01);
      break;
    case mt_dashB01:
      dash(mt_dbreakB01);
      break;
    case mt_dbreakF01:
    case mt_dbreakB01:
      damp();
      idle_from(brake_end);
      break;
    case mt_dfall01:
    case mt_dfallF01:
      dive(dash_spd);
      break;
    case mt_dfallB01:
      dive(-dash_spd);
      break;
    case mt_dead01:
      die();
      break;
  }
  // This takes the motion that the update began with, whatever the switch has set since.
  keep_motion_true_to_facing(running);
}

void en01_gunner00::keep_motion_true_to_facing(int motion_id) {
  for (const MotionPair pair : {walks, jumps, falls, dashes, dives}) {
    // Both tests compare the id passed in, not the current motion, so a swap made here can't be
    // undone by the next test.
    if (motion_id == pair.forward) turn_mtFB(pair.backward);
    if (motion_id == pair.backward) turn_mtBF(pair.forward);
  }
}

void en01_gunner00::walk(double speed) {
  if (clock() >= first_step) mov_x = side_flg * speed;
  fall_if_airborne();
}

void en01_gunner00::jump(int fall_motion) {
  if (clock() == push_off) {
    take_off();
    mov_y -= jump_pw;
  }
  // The peak test skips the clocks up to push-off, when there is no upward speed yet and the jump
  // would otherwise pass for finished.
  if (jump_flg && past_jump_peak()) set_motion(fall_motion);
}

void en01_gunner00::take_off() { mov_x = side_flg * dash_spd; }

bool en01_gunner00::past_jump_peak() const { return clock() > push_off && mov_y >= 0; }

// From a standstill it brakes before the thrust sets in. Once under way, only a decision ends it.
void en01_gunner00::dash(int brake_motion) {
  if (clock() == dash_start) mov_x = side_flg * dash_spd;
  if (std::abs(mov_x) < 1) set_motion(brake_motion);
}

void en01_gunner00::dive(double speed) {
  // The sideways speed is set once, from the aim: at a tgt_rot of 30 the sine is 0.5, so a
  // dash_spd of 20 gives a mov_x of 10. At 0 it drops straight down.
  if (clock() == push_off) move_script(speed);
  land_if_grounded();
}

// The speed follows how far the mech is above or below, not the side that it is on.
void en01_gunner00::move_script(double speed) { mov_x = std::sin(to_radians(tgt_rot)) * speed; }

void en01_gunner00::die() {
  weapon().shut_down();
  small_blast(blast_area);
  // Assigned, not subtracted, so the hop is the same however fast it was rising or falling.
  if (clock() == push_off) mov_y = -death_hop;
  if (clock() >= death_end) remove_flg = true;
}

void en01_gunner00::handle_weapons() {
  if (tgt_flg) {
    aim();
    serve_attack_request();
  } else {
    tgt_rot = 0;
    weparm2->rotation = head().rotation = 0;
  }
  show_arm();
}

void en01_gunner00::aim() {
  aim_at_target();
  // The lock holds arm, head and angle from the wind-up to the end of the burst. As shot_rot is
  // not rewritten meanwhile, the spread that each shot adds to it builds up over the burst.
  if (!weapon().rot_lock) {
    weparm2->rotation = aim_rotation();
    head().rotation = within_neck_limits(aim_rotation());
    weapon().shot_rot = 180 - tgt_rot;
  }
  // Outside the lock test, so that shots leave from the gun's present place even while the angle
  // is held.
  weapon().set_muzzle(muzzle_point(*weparm2, weapon().shot_pos(), weparm2->rotation));
}

// While it aims, the holder stands in for the motion's own arm. Killed then, it loses the arm.
// This follows the change of motion, so that a new motion never shows another type's weapon.
void en01_gunner00::show_arm() {
  if (alive()) aiming_ = tgt_flg;
  Clip& arm = motion_clip().child("arm2");
  arm.goto_and_stop(wep_type);
  arm.child("main").set_visible(!aiming_);
  arm.child("wep").set_visible(!aiming_);
  weparm2->set_visible(tgt_flg);
  weparm2->move_to(arm.position());
}

void FixedGunner::set_up() {
  if (build_ == light) {
    equip(fixed_light_gunner, 1);
  } else {
    // equip() doesn't read body_class and no set_body() is called here, so the kind changes the
    // numbers and the weapon but not the body.
    equip(fixed_heavy_gunner, draw(0, 10) > 5 ? 2 : 1);
  }
}

void FixedGunner::take_off() { move_script(motion() == mt_jumpB01 ? -dash_spd : dash_spd); }

// Stricter than the base rule in two ways: the fall can start at clock 4 at the earliest instead
// of 3, and a mov_y of exactly 0 does not count yet.
bool FixedGunner::past_jump_peak() const { return clock() > push_off + 1 && mov_y > 0; }

}  // namespace sortie
