/*
 * Runs a real battle in which the mech and the enemies are dummies registered under the real class
 * names, and gives tests the means to place them, fire at them and pause. A birth goes through the
 * battle manager, and then the stage's scripts run, so that the new clip is set up before a test
 * touches it. Blows and damage are taken with std::exchange, so each counts in one update only.
 */
#include "proving_ground.h"

#include <algorithm>
#include <utility>

#include "core/motions.h"

namespace sortie {
namespace {

void use_dummies(ClipClasses& classes) {
  classes.add<DummyMech>("player01");
  for (const char* name :
       {"en01_gunner00", "en04_tank01", "en05_fly01", "enb01_cyclops", "enb02_rex", "enb03_wasp"}) {
    classes.add<DummyEnemy>(name);
  }
}

}  // namespace

DummyMech::DummyMech(const ClipInit& init) : Player(init) { set_body(armors[amr_00].armor_name); }

void DummyMech::main_script() {
  if (global.game_pause != Pause::running) return;
  global.blade_atk = std::exchange(next_blow, 0);
  global.p_pos_x = x;
  global.p_pos_y = y;
}

DummyEnemy::DummyEnemy(const ClipInit& init) : Enemy(init) {
  if (!find("main")) set_body("e01_main");
  enemy_id = enemy_light_gunner;
  life = life_max = full_life;
  tgt_dist = 500;
}

void DummyEnemy::main_script() {
  // Both returns come before dmg and next_blow are taken, so a hit that is pending when a pause
  // begins is kept for the first running update.
  if (global.game_pause == Pause::paused) return motion_clip().stop();
  if (global.game_pause == Pause::resuming) return motion_clip().play();
  atk_blade_dmg = std::exchange(next_blow, 0);
  life -= std::exchange(dmg, 0);
  if (color_flg > 0) --color_flg;
  if (alive()) return;
  set_motion(mt_dead01);
  remove_flg = clock() >= 5;
}

ProvingGround::ProvingGround(int mission, ArmorId armor) : TestGame({.doubles = use_dummies}) {
  enter_battle(mission, [armor](Progress& progress) { progress.armor_id = armor; });
  // Has to come before the tick, or a wave could arrive in it.
  global.enemy_destroy_num = -1000;
  tick();
  mech().move_to({0, 0});
}

void ProvingGround::kill_all() {
  for (Enemy* enemy : lists().enemy) enemy->life = 0;
}

DummyEnemy& ProvingGround::add_enemy(Point centre, std::string_view enemy_class) {
  manager().born_enemy(0, 0, enemy_class, 11, 1);
  stage.run_scripts();
  auto& enemy = lists().enemy.back()->as<DummyEnemy>();
  // The enemy stands at (0, 0) here, so the centre of its box is also the offset from its
  // position. If that is (5, -60), a wanted centre of (300, -200) puts the enemy at (295, -140).
  const Point offset = enemy.body_box().center();
  enemy.move_to({centre.x - offset.x, centre.y - offset.y});
  return enemy;
}

Projectile& ProvingGround::p_shot(std::string_view shot_class, Point at, double angle) {
  manager().born_p_shot(shot_class, at.x, at.y, angle);
  return newest(lists().p_shots);
}

Projectile& ProvingGround::e_shot(std::string_view shot_class, Point at, double angle) {
  manager().born_e_shot(shot_class, at.x, at.y, angle);
  return newest(lists().e_shots);
}

Projectile& ProvingGround::e_msl(Point at, double angle) {
  manager().born_e_msl("shot_e_msl01", at.x, at.y, angle);
  return newest(lists().e_msls);
}

Projectile& ProvingGround::plate(Point at, int arm) {
  manager().born_p_sld("shot_sld01", at.x, at.y, 180, arm);
  return newest(lists().p_msls);
}

// If the manager refused the birth, this returns the shot before it, or throws from at() when the
// list is empty.
Projectile& ProvingGround::newest(const std::vector<Projectile*>& list) {
  stage.run_scripts();
  return *list.at(list.size() - 1);
}

void ProvingGround::pause_for(int frames) {
  stage.deactivate();
  tick(frames);
  stage.activate();
  tick();
}

int ProvingGround::effects(std::string_view effect_class) const {
  const auto of_class = [&](const Effect* effect) { return effect->class_name() == effect_class; };
  return static_cast<int>(std::count_if(lists().efct.begin(), lists().efct.end(), of_class));
}

}  // namespace sortie
