#include "enemies/boss.h"

#include <utility>

#include "battle/manager.h"
#include "platform/stage.h"

namespace sortie {
namespace {

constexpr double acceleration = 2;
constexpr double aim_step = 3;

constexpr Rect blast_area = Rect::sized(-110, -320, 220, 320);
constexpr int convulsions_start = 25;
constexpr int convulsion_repeats = 15;
constexpr int death_end = 50;

constexpr std::string_view shoulders[] = {"arm1", "arm2"};

}  // namespace

Boss::Boss(const ClipInit& init, const EnemyStats& stats) : EnemyController(init), stats_(stats) {
  weapons = {&arms[0].gun, &arms[1].gun};
}

void Boss::set_up() {
  take_stats(stats_);
  ai_cnt = draw(0, 10);
  fit_boxes();
}

void Boss::main_script() {
  EnemyController::main_script();
  fit_boxes();
  // Last, as the frame scripts come after the update.
  if (global.game_pause != Pause::running) return;
  if (auto* counting = dynamic_cast<CountingMotion*>(&motion_clip())) counting->seen();
}

// A boss rears, crouches and somersaults, so each motion says where its body and weak point are.
void Boss::fit_boxes() const {
  for (const std::string_view name : {"hit_area", "weak_area"}) {
    const Clip& drawn = motion_clip().child(name);
    const Rect area = drawn.bounds_under(drawn.matrix());
    Clip& unit_box = body().child(name);
    unit_box.move_to({area.left, area.top});
    unit_box.scaleX = area.width();
    unit_box.scaleY = area.height();
  }
}

// A strike and a shifted lock point each last for one update.
void Boss::prepare() {
  atk_blade_dmg = 0;
  tgted_y = stats_.lock_point.y;
}

bool Boss::may_decide() const { return motion() < mt_exatk01 || motion() > mt_atkblade03; }

void Boss::decide_among(int decisions) {
  ai_cnt_min = draw(5, 20);
  ai_mode = draw_code(decisions);
}

void Boss::move_script(double speed) {
  // Near the goal the two steps cancel, so it may settle up to one step to the right of it.
  const double goal = speed * side_flg;
  if (mov_x > goal) mov_x -= acceleration;
  if (mov_x < goal) mov_x += acceleration;
}

void Boss::turn_mt() {
  if (!target_behind()) return;
  face_target();
  set_motion(mt_turn01);
}

void Boss::die() {
  damp();
  if (clock() == BossDeath::big_blast_frame) root_main().born_efct(x, y, "ef_bom03");
  if (clock() <= BossDeath::big_blast_frame) small_blast(blast_area);
  if (clock() >= death_end) remove_flg = true;
}

bool Boss::at_clock(std::initializer_list<int> clocks) const {
  return std::find(clocks.begin(), clocks.end(), clock()) != clocks.end();
}

void Boss::strike(double damage, Point knock_back) {
  atk_blade_dmg = damage;
  atk_mov_x = knock_back.x;
  atk_mov_y = knock_back.y;
}

void Boss::aim_arms() {
  Clip& gaze = head();
  if (tgt_flg) {
    aim_at_target();
    arms_rot = aim_rotation();
    gaze.rotation = within_neck_limits(snapped(stepped(gaze.rotation)));
    for (const Arm& arm : arms) aim_gun(arm);
  } else {
    tgt_rot = 0;
    gaze.rotation = 0;
    for (const Arm& arm : arms) arm.gun.rotation = 0;
  }
}

// Even a locked gun keeps up with a slow target, though its shots stay on the frozen line.
void Boss::aim_gun(const Arm& arm) {
  EnemyWeapon& gun = arm.gun;
  if (!gun.rot_lock) {
    gun.rotation = stepped(gun.rotation);
    gun.shot_rot = shot_angle(gun.rotation);
  }
  gun.rotation = snapped(gun.rotation);
  gun.set_muzzle(muzzle_point(arm.holder, gun.shot_pos(), gun.rotation));
}

// It never rests: a gun that is dead on dips by a step as it fires, before it is snapped back.
double Boss::stepped(double rotation) const {
  return rotation < arms_rot ? rotation + aim_step : rotation - aim_step;
}

double Boss::snapped(double rotation) const {
  const bool within_a_step = rotation >= arms_rot - aim_step && rotation <= arms_rot + aim_step;
  return within_a_step ? arms_rot : rotation;
}

void Boss::carry_guns_or_bare_arms() {
  for (size_t i = 0; i < arms.size(); ++i) {
    const Clip& shoulder = motion_clip().child(shoulders[i]);
    arms[i].holder.move_to(shoulder.position());
    arms[i].holder.set_visible(guns_drawn());
    if (alive()) shoulder.child("main").set_visible(!guns_drawn());
  }
}

CountingMotion::CountingMotion(const ClipInit& init)
    : GameClip(init), seen_in_(stage().frame_count()) {}  // Its boss has just started it.

bool CountingMotion::seen_now() const { return seen_in_ == stage().frame_count(); }

void CountingMotion::on_frame(int frame) {
  if (seen_now() || global.game_slow != Slow::off) {
    act_on(frame);
  } else {
    held_back_ = frame;
  }
}

void CountingMotion::seen() {
  seen_in_ = stage().frame_count();
  const int waiting = std::exchange(held_back_, 0);
  if (waiting != 0 && waiting == current_frame()) act_on(waiting);
}

void BossDeath::act_on(int frame) {
  if (frame != loop_frame_ || cnt >= convulsion_repeats) return;
  ++cnt;
  goto_and_play(convulsions_start);
}

}  // namespace sortie
