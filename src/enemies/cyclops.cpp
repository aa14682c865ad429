/*
 * Runs the cyclops boss, whose two arm guns and two pods hang from the same shoulders. In an
 * update a random decision may pick a motion, run_motion() then acts on the current motion's clock
 * and may switch to another, and handle_weapons() aims, fires and places the weapons last. A turn
 * is a motion of its own, and temp_mt_after_turn holds what follows it.
 */
#include "enemies/cyclops.h"

namespace sortie {
namespace {

// ai_atk_recast is left out and so starts at 0: with a limit of 30, the first request comes on the
// 32nd update that counts.
constexpr EnemyStats stats = {
    .enemy_id = enemy_cyclops,
    .life = 4000,
    .score = 5000,
    .size = {220, 320},
    .sight = 1200,
    .lock_point = {-26, -233},
    .probe_height = 150,
    .pivot_height = 160,
    .ai_cnt_min = 20,
    .ai_atk_recast_max = 30,
};

// The motion of each decision, all equally likely.
constexpr int carry_on = 0;
// Entry 0 must stay carry_on, as update() resets ai_mode to 0 and choose_motion() looks it up even
// when nothing was drawn. A motion listed twice comes up 2 times in 11.
constexpr int decisions[] = {carry_on, mt_jump01,  mt_exatk01, mt_walkF01, mt_dashF01, mt_dashB01,
                             carry_on, mt_walkB01, mt_walkF01, mt_dashF01, mt_dashB01};

constexpr double jump_pw = 30;
constexpr int barrage_length = 90;

// Motion clocks.
constexpr int push_off = 2;
constexpr int jump_earliest_end = 4;
constexpr int landing_end = 20;
constexpr int recovery_end = 10;
constexpr int turn_end = 10;

constexpr std::string_view shoulders[] = {"weparm1", "weparm2"};

}  // namespace

enb01_cyclops::enb01_cyclops(const ClipInit& init) : Boss(init, stats) {
  for (const Arm& pod : pods) weapons.push_back(&pod.gun);
}

void enb01_cyclops::decide() {
  decide_among(std::size(decisions));
  // In the air only a jump survives the draw.
  if (jump_flg && decisions[ai_mode] != mt_jump01) ai_mode = 0;
}

void enb01_cyclops::on_attack_request() { ai_atk_recast_max = draw(30, 30); }

void enb01_cyclops::choose_motion() {
  if (!tgt_flg) {
    // Having lost the mech, it charges blindly on the way that it faces.
    if (x != tgt_x) set_motion(mt_dashF01);
  } else if (!committed_to_shot() && decisions[ai_mode] != carry_on) {
    set_motion(decisions[ai_mode]);
  }
}

// After a turn it travels on in the same direction, so forward becomes backward.
void enb01_cyclops::run_motion() {
  switch (motion()) {
    case mt_idle01:
      fall_if_airborne();
      damp();
      turn_mt(mt_turn01, mt_idle01);
      break;
    case mt_walkF01:
      travel(facing(), walk_spd);
      fall_if_airborne();
      turn_mt(mt_turn01, mt_walkB01);
      break;
    case mt_walkB01:
      travel(-facing(), walk_spd);
      fall_if_airborne();
      turn_mt(mt_turn01, mt_walkF01);
      break;
    case mt_dashF01:
      travel(facing(), dash_spd);
      turn_mt(mt_turnDFB01, mt_dashB01);
      break;
    case mt_dashB01:
      travel(-facing(), dash_spd);
      turn_mt(mt_turnDBF01, mt_dashF01);
      break;
    case mt_jump01:
      jump();
      break;
    case mt_fall01:
      land_if_grounded();
      break;
    case mt_rand01:
      idle_from(landing_end);
      damp();
      break;
    case mt_exatk01:
      barrage();
      damp();
      break;
    case mt_exatk01end:
      idle_from(recovery_end);
      damp();
      break;
    case mt_turn01:
    case mt_turnDFB01:
    case mt_turnDBF01:
      turn();
      break;
    case mt_dead01:
      // A pod that is already launching still gets its missile away.
      for (const Arm& arm : arms) arm.gun.shut_down();
      die();
      break;
  }
}

void enb01_cyclops::travel(int side, double speed) {
  side_flg = side;
  move_script(speed);
}

// Say it walks right, with a goal of 20, and the mech is behind. Once it has flipped to face left,
// -facing() in mt_walkB01 is 1 again and the goal is still 20.
void enb01_cyclops::turn_mt(int turn_motion, int next_motion) {
  if (!tgt_flg || !target_behind()) return;
  set_motion(turn_motion);
  temp_mt_after_turn = next_motion;
}

void enb01_cyclops::jump() {
  if (clock() == push_off) mov_y -= jump_pw;
  // A jump begun in mid-fall still has a downward speed before its push-off, and without the wait
  // it would end at once.
  if (clock() >= jump_earliest_end && mov_y >= 0) fall_if_airborne();
}

void enb01_cyclops::barrage() {
  if (clock() < eb01_mt_exatk01::firing_frame) return warn_of_danger();
  atk_flg = Attack::requested;
  if (motion_clip().as<eb01_mt_exatk01>().cnt >= barrage_length) set_motion(mt_exatk01end);
}

void enb01_cyclops::turn() {
  for (EnemyWeapon* weapon : weapons) weapon->park();
  if (clock() < turn_end) return;
  // The flip waits for the end of the turn. If the mech is lost before that, choose_motion()
  // starts a dash and the old facing stays.
  face(!faces_right());
  set_motion(temp_mt_after_turn);
}

void enb01_cyclops::handle_weapons() {
  aim_arms();
  if (tgt_flg) {
    // The pods get the guns' rotation only in carry_weapons(), so the angle used here is the one
    // copied in the last update.
    aim_pods();
    serve_attack_request();
  }
  carry_weapons();
}

void enb01_cyclops::aim_pods() {
  for (const Arm& pod : pods) {
    pod.gun.set_muzzle(muzzle_point(pod.holder, {}, 0));
    pod.gun.shot_rot = shot_angle(pod.gun.rotation);
  }
}

void enb01_cyclops::carry_weapons() {
  // This needs the ids of all three turns to lie within this range.
  const bool turning = motion() >= mt_turn01 && motion() <= mt_turnDBF01;
  const bool blown_off = motion() == mt_dead01 && clock() > BossDeath::big_blast_frame;
  for (size_t i = 0; i < arms.size(); ++i) {
    const Point shoulder = motion_clip().child(shoulders[i]).position();
    for (Clip* holder : {&arms[i].holder, &pods[i].holder}) {
      holder->move_to(shoulder);
      holder->set_visible(!turning && !blown_off);
    }
    pods[i].gun.rotation = arms[i].gun.rotation;
  }
}

// It counts the updates that see it rock, so also in slow motion, where it rocks on ahead of them.
void eb01_mt_exatk01::act_on(int frame) {
  if (frame == firing_frame && seen_now()) ++cnt;
  // This stands apart from the seen_now() test, so the rocking goes on, counted or not, until
  // another motion is set.
  if (frame == firing_frame + 1) goto_and_play(firing_frame);
}

}  // namespace sortie
