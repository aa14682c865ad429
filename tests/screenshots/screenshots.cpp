// Takes the README's pictures of the real game, played by the autopilot. See scripts/screenshots.
#include <iostream>

#include "core/motions.h"
#include "support/autopilot.h"
#include "support/camera.h"
#include "support/hangar_driver.h"

namespace sortie {
namespace {

struct Scene {
  const char* name;
  int mission;
  int armor;
  int wep1;
  int wep2;
  EnemyId star;
  int motion;  // The picture is taken when the star is in view, in this motion and firing.
};

constexpr Scene scenes[] = {
    {"cyclops", 3, amr_03, pwep_mg03, pwep_mg01, enemy_cyclops, mt_exatk01},
    {"rex", 6, amr_01, pwep_gg02, pwep_mg03, enemy_rex, mt_exatk01},
    {"wasp", 9, amr_06, pwep_gg02, pwep_gg02, enemy_wasp, mt_walkF01},
};

// Asks for a lively picture: more than two shots from each side, no danger_flg, and both the mech
// and the star with their centres in the middle of the view.
bool ready(const TestGame& game, const Scene& scene) {
  const BattleLists& lists = game.screen().as<root_main1>().lists();
  const auto framed = [](const Character& who) {
    const Rect box = who.body().child("hit_area").bounds();
    return Rect{110, 130, 490, 235}.contains(box.center());
  };
  return lists.p_shots.size() > 2 && lists.e_shots.size() + lists.e_msls.size() > 2 &&
         !game.global.danger_flg && framed(*lists.player) &&
         std::any_of(lists.enemy.begin(), lists.enemy.end(), [&](const Enemy* enemy) {
           // The colour check passes over moments when the star is drawn tinted.
           return enemy->enemy_id == scene.star && enemy->motion() == scene.motion &&
                  enemy->body().color_transform() == colortrans_normal && framed(*enemy);
         });
}

void shoot_battle(Camera& camera, const Scene& scene, const std::string& folder) {
  // Each seed plays a different battle from the start, and the first to reach the moment gives the
  // picture. With none by seed 499, the run fails rather than leave the picture out.
  for (std::uint64_t seed = 1; seed < 500; ++seed) {
    TestGame game({.seed = seed});
    game.enter_battle(scene.mission, [&](Progress& progress) {
      progress.armor_id = scene.armor;
      progress.wep1_id = scene.wep1;
      progress.wep2_id = scene.wep2;
      progress.armor_set_sld = progress.armor_set_resld = all_ids_at(5);
    });
    // The frame is looked at before the pilot acts again, and a battle that ends without the
    // moment leads on to the next seed.
    for (Autopilot pilot(game, 10); game.step() == seq_battle; pilot.act()) {
      if (ready(game, scene)) return camera.shoot(game.stage, folder + "/" + scene.name + ".png");
    }
  }
  throw std::runtime_error(std::string("the moment never came for ") + scene.name);
}

void shoot_all(const std::string& folder) {
  Camera camera;
  TestGame title;
  title.tick(115);
  camera.shoot(title.stage, folder + "/title.png");

  TestGame game;
  game.enter_hangar([](Progress& progress) {
    // Starts at 1 to mark missions 1 to 4 as cleared and leave entry 0 alone.
    std::fill_n(progress.cleared_mission.begin() + 1, 4, 1);
    progress.armor_lv[amr_01] = 7;
    progress.wep1_id = pwep_bld01;
    progress.wep2_id = pwep_mg03;
  });
  HangarDriver hangar(game);
  for (const auto& [screen, name] :
       {std::pair{menu_id_equip, "/hangar.png"}, {menu_id_mission, "/map.png"}}) {
    // The same game goes from one screen to the next, so the order of the pairs is the order of
    // the visits.
    hangar.open_screen(screen);
    camera.shoot(game.stage, folder + name);
  }
  for (const Scene& scene : scenes) shoot_battle(camera, scene, folder);
}

}  // namespace
}  // namespace sortie

// The try covers the whole body, so any failure to load, play or save is printed and gives exit
// code 1. Pictures already taken stay in the folder, which is the current one by default.
int main(int argc, char** argv) try {
  sortie::shoot_all(argc > 1 ? argv[1] : ".");
  return 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
