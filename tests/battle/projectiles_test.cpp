/*
 * Flies projectiles and effects in a ProvingGround and checks how far they get, what they hurt and
 * what they leave behind. The tests count updates exactly: the p_shot, e_shot and e_msl helpers
 * return with a shot's first frame already run, so the next tick is its first step. Setting
 * game.random.always makes the scatter of blasts predictable. Once a shot may have been removed, a
 * test asks the battle's lists and no longer reads its reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "proving_ground.h"

namespace sortie {
namespace {

// In each case there is one update after which the shot must still be there, and a next one that
// must remove it. shot_mg01 covers 100 pixels per update, so ten ticks bring it to 1000 and the
// eleventh ends it. A reach of 0 belongs to a shot that stays where it was fired.
TEST(Projectiles, LeftAloneEachFliesItsRange) {
  struct Case {
    const char* name;
    int updates;
    double reach;  // Before the last update.
  };
  const Case cases[] = {
      {"shot_mg01", 11, 1000}, {"shot_sg01", 9, 560},  {"shot_cn01", 21, 2000},
      {"shot_bz01", 31, 2545}, {"shot_fs01", 11, 275}, {"shot_rg_bullet", 31, 4500},
      {"shot_rg01", 11, 0},    {"shot_lmtoff", 4, 0},  {"shot_beamL01", 11, 2000},
  };
  for (const Case& each : cases) {
    ProvingGround game;
    game.random.always = 0.5;
    const Projectile& shot = game.p_shot(each.name, {0, -200});
    game.tick(each.updates - 1);
    ASSERT_EQ(game.lists().p_shots.size(), 1) << each.name;
    EXPECT_NEAR(shot.x, each.reach, 1e-6) << each.name;
    game.tick();
    // The list need not be empty, since a rocket leaves blasts of another class in it. That is why
    // the class name is compared too.
    EXPECT_FALSE(game.lists().p_shots.size() == 1 &&
                 game.lists().p_shots[0]->class_name() == each.name)
        << each.name;
    EXPECT_EQ(game.effects("ef_hit01"), 0) << each.name;
  }
}

// The enemy stands `distance` pixels to the right of the muzzle, in the line of fire. Damage is
// written as hits times strength: shot_bz01 gives 2 * 100 itself and 5 * 2 * 20 by its blasts, 400
// in all. The largest sum, 11000, is far below the dummy's life of 100000, so `enemy` survives to
// be asked.
TEST(Projectiles, EachDealsItsSumToOneBody) {
  struct Case {
    const char* name;
    double distance;
    double damage;
  };
  const Case cases[] = {
      {"shot_cn01", 300, 50},         // Pierces.
      {"shot_cn02", 300, 400},        // Lodges.
      {"shot_rg01", 300, 11 * 1000},  // In every update of its life.
      {"shot_fs01", 100, 11 * 10},    // Stops, and burns on.
      {"shot_lmtoff", 0, 2 * 120},   {"shot_bz01", 160, 2 * 100 + 5 * 2 * 20},  // And five blasts.
  };
  for (const Case& each : cases) {
    ProvingGround game;
    game.random.always = 0.5;
    const DummyEnemy& enemy = game.add_enemy({500 + each.distance, -200});
    game.p_shot(each.name, {500, -200});
    game.tick(40);
    EXPECT_EQ(enemy.damage_taken(), each.damage) << each.name;
  }
}

std::vector<const Projectile*> blasts(const ProvingGround& game) {
  std::vector<const Projectile*> found;
  for (const Projectile* shot : game.lists().p_shots) {
    if (shot->class_name() == "shot_bom01") found.push_back(shot);
  }
  return found;
}

// A rocket spent in the pass that runs out its lifetime finds both reasons to burst in its last
// update, and each starts an emitter of its own.
TEST(Projectiles, ARocketSpentAsItsLifetimeEndsBurstsTwice) {
  for (const bool hit_last_moment : {false, true}) {
    ProvingGround game;
    game.random.always = 0.5;  // Every blast at its emitter's point.
    const Projectile& rocket = game.p_shot("shot_bz01", {1800, -200}, 0);
    if (hit_last_moment) {
      // Reached by its 30th step, 2545 pixels out, and missed by the 29th, 100 pixels short.
      DummyEnemy& enemy = game.add_enemy({0, -200});
      // One pixel inside the leading edge of the rocket, which flies left. With the enemy's right
      // edge put at nose - 2545, the 30th step overlaps it by that one pixel, and the 29th stops
      // 99 short.
      const double nose = rocket.hit_box().left + 1;
      enemy.x += nose - 2545 - enemy.body_box().right;
    }
    game.tick(29);
    EXPECT_FALSE(rocket.spent());
    game.tick();
    EXPECT_EQ(rocket.spent(), hit_last_moment);
    game.tick();
    EXPECT_EQ(game.effects("shot_bom01_emt"), hit_last_moment ? 2 : 1);
    // An emitter sets off five blasts, one per update, the first in the update that starts it.
    // Four more ticks complete the set while the first explosion still shows.
    game.tick(4);
    // Each blast shows itself by an explosion, which lasts as long as the emitter.
    EXPECT_EQ(game.effects("ef_bom01"), hit_last_moment ? 10 : 5);
    for (const Effect* explosion : game.lists().efct) EXPECT_EQ(explosion->x, 1800 - 2645);
  }
}

// The emitter is an effect, so a pause holds it between two blasts, and the blast that falls due
// as the pause begins is refused like any other shot.
TEST(Projectiles, AnEmitterLosesTheBlastThatFallsDueInAPause) {
  ProvingGround game;
  game.random.always = 0;  // The farthest corner: 100 to the left and above.
  game.p_shot("shot_bz01", {1800, -200}, 0);
  game.tick(31);
  ASSERT_EQ(blasts(game).size(), 1);
  const Projectile& first = *blasts(game)[0];
  EXPECT_EQ(first.x, 1800 - 2645 - 100);
  EXPECT_EQ(first.y, -200 - 100);
  game.tick();
  ASSERT_EQ(blasts(game).size(), 2);

  const int lifetime = first.lifetime;
  game.pause_for(20);
  EXPECT_EQ(blasts(game).size(), 2);
  EXPECT_EQ(first.lifetime, lifetime);
  // The third blast was due as the pause began and is not made up for. These two updates bring the
  // fourth and the fifth, so the count goes from 2 to 4 and then stays there.
  game.tick(2);
  EXPECT_EQ(blasts(game).size(), 4);
  game.tick();
  EXPECT_EQ(game.effects("shot_bom01_emt"), 0);
  EXPECT_EQ(blasts(game).size(), 4);
}

TEST(Projectiles, AMissileTurnsSlowlyAndCanBeShotDown) {
  ProvingGround game;
  const Projectile& missile = game.e_msl({300, -15}, 180);
  game.tick(40);
  EXPECT_NEAR(missile.mov_x, 0, 1e-6);
  EXPECT_NEAR(missile.x, 300 + 390, 1e-6);
  // Flies 100 pixels in the next tick, from 590 to 690, just where the missile has lost its
  // horizontal speed after drifting 390 pixels away from the mech.
  game.p_shot("shot_mg01", {590, -15});
  game.tick();
  EXPECT_TRUE(game.lists().e_msls.empty());
  EXPECT_EQ(game.effects("ef_bom01"), 1);
}

// The plate turns as a whole, box and all, and its picture keeps the muzzle's turn inside it.
TEST(Projectiles, APlateFacesItsAngleInEveryFrameAndCostsNothingUnspent) {
  ProvingGround game;
  game.global.wep1.ammo_wep = 10;
  // Born directly through the manager, because the plate helper would run the scripts at once and
  // hide the first frame, in which only the picture is turned.
  game.manager().born_p_sld("shot_sld01", 500, 0, 60, 1);
  const Projectile& plate = *game.lists().p_msls[0];
  const Rect upright = plate.hit_box();
  const double cos60 = 0.5, sin60 = std::sqrt(3.0) / 2;
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(plate.main.rotation, 60);
    EXPECT_EQ(plate.rotation, frame == 0 ? 0 : 60);
    if (frame > 0) {
      const Rect turned = plate.hit_box();
      // The size of the upright box around a turned one: at 60 degrees, a plate of 100 by 20 would
      // fill 67.3 by 96.6.
      EXPECT_NEAR(turned.width(), upright.width() * cos60 + upright.height() * sin60, 1e-6);
      EXPECT_NEAR(turned.height(), upright.width() * sin60 + upright.height() * cos60, 1e-6);
    }
    game.tick();
  }
  EXPECT_TRUE(game.lists().p_msls.empty());
  EXPECT_EQ(game.global.wep1.ammo_wep, 10);
}

TEST(Projectiles, APauseFreezesShotsAndEffectsAndRefusesNewShots) {
  ProvingGround game;
  const Projectile& ours = game.p_shot("shot_mg01", {0, -200});
  const Projectile& theirs = game.e_shot("shot_mg01", {0, -200});
  game.manager().born_efct(0, 0, "ef_bom02");
  game.tick(2);
  game.pause_for(30);
  EXPECT_EQ(ours.x, 200);
  EXPECT_EQ(theirs.x, -200);
  EXPECT_EQ(game.effects("ef_bom02"), 1);
  game.tick(3);
  EXPECT_EQ(ours.main.child("side").current_frame(), 1);
  EXPECT_EQ(theirs.main.child("side").current_frame(), 2);

  // Sets the frame of resuming by hand, to show that a new shot is refused in it too, not only
  // during the pause itself.
  game.global.game_pause = Pause::resuming;
  game.manager().born_p_shot("shot_mg01", 0, 0, 0);
  EXPECT_EQ(game.lists().p_shots.size(), 1);
}

TEST(Effects, EachStaysForItsFrames) {
  const std::pair<const char*, int> cases[] = {{"ef_bom01", 5},
                                               {"ef_bom02", 20},
                                               {"ef_bom03", 30},
                                               {"ef_bom04", 20},
                                               {"ef_dash_snd01", 10},
                                               {"ef_dash_smoke01", 10},
                                               {"ef_fire_beamL01", 5},
                                               {"ef_hit01", 5},
                                               {"ef_hit_beamL01", 5},
                                               {"ef_hit_plsm01", 5},
                                               {"ef_itemget01", 7},
                                               {"ef_lmtoff3", 5},
                                               {"ef_p_boost_sw01", 7},
                                               {"ef_p_boost_sw02", 7},
                                               {"ef_p_boost_particle01", 10},
                                               {"ef_p_boost_particle02", 15},
                                               {"ef_p_boost_particle03", 6},
                                               {"ef_rg_spark01", 8},
                                               {"ef_slash01", 8},
                                               {"ef_smash01", 5},
                                               {"ef_lmtoff", 15}};
  ProvingGround game;
  for (const auto& [name, frames] : cases) {
    game.manager().born_efct(0, 0, name);
    EXPECT_EQ(game.tick_until([&] { return game.lists().efct.empty(); }), frames) << name;
  }
}

TEST(Effects, TheTrailFollowsTheMechUntilTheMoveEnds) {
  ProvingGround game;
  game.manager().born_efct(0, 0, "ef_lmtoff");
  const Clip& streak = game.lists().efct[0]->child("main");
  game.mech().move_to({0, -270});
  game.tick();
  game.global.lmtoff_efct_stop = true;
  game.tick();
  game.global.lmtoff_efct_stop = false;
  // The stop flag was up for a single update, and that must be enough. The trail still points
  // straight up to where the mech was, 270 pixels above, and not along the ground to this new
  // place.
  game.mech().move_to({500, 0});
  game.tick();
  EXPECT_DOUBLE_EQ(streak.scaleX, 3);
  EXPECT_DOUBLE_EQ(streak.rotation, -90);
}

}  // namespace
}  // namespace sortie
