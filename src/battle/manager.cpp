#include "battle/manager.h"

#include "battle/drops.h"
#include "battle/ground.h"
#include "battle/hud/ui_main.h"
#include "battle/mission_stage.h"
#include "core/motions.h"
#include "core/sequence.h"

namespace sortie {
namespace {

enum Frame : int { frame_setup = 1, frame_running, frame_stopping, frame_teardown };

constexpr int drop_clock = 2;  // Of an enemy's death motion.
constexpr double drop_height = 20;

// Gives each object its step, and takes those off the field that then ask for it. The step also
// gets the object's index, as it is after the removals before it.
template <class T, class Step>
void walk(std::vector<T*>& list, Step step) {
  for (size_t index = 0; index < list.size();) {
    T& object = *list[index];
    step(object, static_cast<int>(index));
    if (object.remove_flg) {
      object.parent()->remove_child(object);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      ++index;
    }
  }
}

void follow_pause(Clip& animation, Pause pause) {
  if (pause == Pause::paused) animation.stop();
  if (pause == Pause::resuming) animation.play();
}

}  // namespace

root_main1::root_main1(const ClipInit& init) : GameClip(init), hud(child<ui_main>("ui_main")) {}

void root_main1::on_frame(int frame) {
  switch (frame) {
    case frame_setup:
      return set_up();
    case frame_running:
      loop_ = add_frame_handler([this] { game_main_script(); });
      return stop();
    case frame_stopping:
      return remove_frame_handler(loop_);
    default:
      return tear_down();
  }
}

void root_main1::set_up() {
  const int armor = global.armor_id;
  global.temp_armor_bst = global.armor_set_bst[armor];
  global.temp_armor_pwr = global.armor_set_pwr[armor];
  global.temp_armor_sld = global.armor_set_sld[armor];
  global.temp_armor_life = global.armor_set_life[armor];
  global.init_p_skill();
  // A battle that begins while the player is away waits for them, as one that they left would.
  global.game_pause = global.app_away ? Pause::paused : Pause::running;
  global.game_slow = Slow::off;
  born_stage(missions[global.mission_id_now].mission_name);
}

// The next step of the sequence takes the manager off the stage, with everything on the field.
void root_main1::tear_down() {
  lists_ = {};
  stop();
  global.ctlr_bgm(mu_stop);
  global.main_sequence->advance_sequence();
}

void root_main1::game_main_script() {
  if (global.battle_end) return goto_and_play(frame_stopping);

  if (global.game_pause == Pause::running) {
    ctrl_p_shot();
    ctrl_e_shot();
    ctrl_p_msl();
    ctrl_e_msl();
  } else {
    for (Projectile* shot : lists_.p_shots) follow_pause(shot->main, global.game_pause);
  }
  ctrl_player();
  ctrl_enemy();
  ctrl_efct();
  ctrl_ui_lockon();
  ctrl_dropitem();
  // The clock goes first, so that a time-out in this frame beats a clear in it.
  hud.ui_ctrl_timer();
  stage_main->main_script();
  hud.ctrl_hud();
  hud.show_through(fighters_beneath(hud.panel_boxes()));
}

// Which of the boxes the mech's or an enemy's art shows over on the screen, by where each of their
// pictures lies as it is drawn. A boss's wings, guns and sting reach far past the box that shots
// hit, and a panel over them must fade as well. Each picture as its own turned quad, and within it
// where the bake found it opaque enough to see, rather than a box around them all or around each:
// a turned boss, the clear corners of a torso or a faint wake would fade panels with nothing to
// be seen beneath them.
const std::vector<bool>& root_main1::fighters_beneath(const std::vector<Rect>& boxes) {
  fighter_search_.start(boxes);
  const auto each_fighter = [this](auto look) {
    if (lists_.player) look(*lists_.player);
    for (const Enemy* enemy : lists_.enemy) look(*enemy);
  };
  // A fighter mostly still lies over a panel where it did in the last update. Looking there first
  // leaves fewer panels to look for everywhere else.
  each_fighter([this](const Clip& fighter) { fighter_search_.look_where_found(fighter); });
  each_fighter([this](const Clip& fighter) { fighter_search_.look_at(fighter); });
  return fighter_search_.found();
}

void root_main1::ctrl_p_shot() {
  if (lists_.p_shots.empty()) return;
  hits_.measure_enemies();
  hits_.measure_missiles();
  walk(lists_.p_shots, [this](Projectile& shot, int) {
    shot.main_script();
    hits_.test_p_shot(shot);
  });
}

void root_main1::ctrl_e_shot() {
  if (lists_.e_shots.empty()) return;
  hits_.measure_defences();
  walk(lists_.e_shots, [this](Projectile& shot, int) {
    shot.main_script();
    hits_.test_e_shot(shot);
  });
}

void root_main1::ctrl_p_msl() {
  if (lists_.p_msls.empty()) return;
  hits_.measure_enemies();
  hits_.measure_missiles();
  walk(lists_.p_msls, [this](Projectile& plate, int) {
    plate.main_script();
    hits_.test_plate(plate);
  });
}

void root_main1::ctrl_e_msl() {
  targeting_.begin_missile_search();
  if (lists_.e_msls.empty()) return;
  hits_.measure_defences();
  walk(lists_.e_msls, [this](Projectile& missile, int index) {
    missile.main_script();
    if (lists_.player) targeting_.consider_missile(missile, index, *lists_.player);
    hits_.test_e_msl(missile);
    if (missile.spent()) targeting_.note_spent_missile();
  });
}

void root_main1::ctrl_player() {
  if (Player* mech = lists_.player) {
    bg_hit_main(*mech, lists_);
    mech->run_frame();
    targeting_.hand_over(*mech);
    camera_.ctrl_camera(*stage_main, mech->position(), targeting_.lock_distance());
  }
  targeting_.publish_lock();
}

// An enemy that asks to be removed stays for the rest of that frame, and leaves in the next.
void root_main1::ctrl_enemy() {
  targeting_.begin_enemy_search();
  const Player* mech = lists_.player;
  const Rect mech_box = mech && !lists_.enemy.empty() ? mech->field_box(*mech) : Rect{};
  for (int index = 0; index < std::ssize(lists_.enemy);) {
    Enemy& enemy = *lists_.enemy[index];
    if (enemy.remove_flg) {
      remove_enemy(index);
    } else {
      update_enemy(enemy, index++, mech_box);
    }
  }
  global.enemy_num_now = static_cast<int>(lists_.enemy.size());
}

void root_main1::remove_enemy(int index) {
  ++global.enemy_destroy_num;
  hud.rader.delete_radar_point(index);
  targeting_.forget_enemy(index);
  box_chara.remove_child(*lists_.enemy[index]);
  lists_.enemy.erase(lists_.enemy.begin() + index);
}

void root_main1::update_enemy(Enemy& enemy, int index, const Rect& mech_box) {
  if (enemy.motion() == mt_dead01 && enemy.clock() == drop_clock) {
    born_dropitem_mission(enemy.x, enemy.y - drop_height, global.mission_id_now, enemy.enemy_id);
  }
  targeting_.take_tap(enemy, index);
  if (Player* mech = lists_.player) {
    targeting_.consider_enemy(enemy, index, *mech);
    if (enemy.alive()) hits_.test_contact(*mech, mech_box, enemy);
    hud.rader.radar_script(index, enemy.x - mech->x, enemy.y - mech->y);
  }
  hits_.score_kill(enemy);
  bg_hit_main(enemy, lists_);
  HitTests::fade_tint(enemy);
  enemy.run_frame();
}

void root_main1::ctrl_efct() {
  walk(lists_.efct, [this](Effect& effect, int) { follow_pause(effect, global.game_pause); });
}

void root_main1::ctrl_ui_lockon() {
  walk(lists_.u_i, [this](ui_lockon& marker, int) { targeting_.update_marker(marker); });
}

void root_main1::ctrl_dropitem() {
  walk(lists_.drop_item, [mech = lists_.player](dropitem01& drop, int) {
    if (mech && drop.within_reach(*mech)) return drop.collect();
    drop.main_script();
  });
}

}  // namespace sortie
