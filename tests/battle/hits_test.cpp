/*
 * Checks who is hurt, and when, as shots, missiles, plates, blades and the ground meet. Each test
 * sets bodies at chosen points, ticks a few frames and compares damage, ammunition and effects, so
 * the number of ticks is part of what is checked. The last test calls the ground probes directly,
 * without a tick.
 */
#include <gtest/gtest.h>

#include "battle/ground.h"
#include "proving_ground.h"

namespace sortie {
namespace {

TEST(Hits, ABulletLodgesInEveryBodyItTouchesAndHurtsTwice) {
  ProvingGround game;
  const DummyEnemy& first = game.add_enemy({500, 0});
  const DummyEnemy& second = game.add_enemy({505, 0});
  const Projectile& shot = game.p_shot("shot_mg01", {400, 0});
  game.tick();
  // The bullet is spent after its first strike but strikes once more on the next tick. At 10 a
  // strike, that makes the 20 below for each enemy.
  EXPECT_EQ(shot.life, -1);
  EXPECT_EQ(first.body().color_transform(), colortrans_dmg);
  game.tick();
  EXPECT_EQ(first.damage_taken(), 20);
  EXPECT_EQ(second.damage_taken(), 20);
  EXPECT_EQ(first.body().color_transform(), colortrans_normal);
  EXPECT_TRUE(game.lists().p_shots.empty());
  EXPECT_EQ(game.effects("ef_hit01"), 1);
}

TEST(Hits, AWeakPointTriplesOnlyWhatMissesTheBody) {
  for (const bool apart : {false, true}) {
    ProvingGround game;
    const DummyEnemy& enemy = game.add_enemy({500, 0});
    // Lifts the weak area clear of the body, so that the shot can touch only the one. Its box is
    // measured after this, because the shot is aimed at its centre.
    if (apart) enemy.body().child("weak_area").y = -200;
    const Point weak = enemy.body_box("weak_area").center();
    game.p_shot("shot_mg01", {weak.x - 100, weak.y});
    game.tick();
    // One tick holds only the first of the bullet's two strikes: 10 on the body, or 3 * 10 on the
    // weak point alone.
    EXPECT_EQ(enemy.damage_taken(), apart ? 30 : 10);
    EXPECT_EQ(enemy.body().color_transform(), apart ? colortrans_dmgweak : colortrans_dmg);
  }
}

TEST(Hits, APlateStopsAShotBeforeTheMechButAMissileOnlyAfterIt) {
  ProvingGround game;
  game.global.wep2.ammo_wep = 10;
  game.plate({30, -30}, 2);
  game.plate({30, -30}, 2);
  game.e_shot("shot_e_cn01", {110, -30});
  game.tick(4);
  EXPECT_EQ(game.global.p_dmg, 0);
  // Two plates lie in the same place, but the shot uses up only one.
  EXPECT_EQ(game.global.wep2.ammo_wep, 9);

  // These plates are on the far side of the mech, so the missile reaches the mech first. It still
  // costs two rounds, from 9 to 7.
  game.plate({-30, -30}, 2);
  game.plate({-30, -30}, 2);
  game.e_msl({40, -30});
  game.tick(4);
  EXPECT_EQ(game.global.p_dmg, 40);
  EXPECT_EQ(game.global.wep2.ammo_wep, 7);
}

// The mech's plates deal nothing. One that did would be spent by the first body that it struck, and
// like a bullet it would strike once more as it went.
TEST(Hits, APlateStrikesOnlyWhenItHasADamage) {
  for (const int atk : {0, 10}) {
    ProvingGround game;
    game.global.wep2.ammo_wep = 10;
    const DummyEnemy& first = game.add_enemy({300, 0});
    const DummyEnemy& second = game.add_enemy({305, 0});
    game.plate(first.body_box().center(), 2).atk = atk;
    game.tick(3);
    // Two strikes on each body: 20 with a damage of 10, and nothing with 0.
    EXPECT_EQ(first.damage_taken(), 2 * atk);
    EXPECT_EQ(second.damage_taken(), 2 * atk);
    // Striking both enemies costs one round, not one for each.
    EXPECT_EQ(game.global.wep2.ammo_wep, atk ? 9 : 10);
    EXPECT_TRUE(game.lists().p_msls.empty());
  }
}

TEST(Hits, TheBladeCutsMissilesOnlyWithTheSkill) {
  for (const bool skill : {false, true}) {
    ProvingGround game;
    game.global.p_skill_antimsl = skill;
    game.global.blade_atk = 50;
    game.e_msl({40, -30});
    game.tick();
    EXPECT_EQ(game.global.p_dmg, skill ? 0 : 40);
    EXPECT_EQ(game.effects("ef_slash01"), skill ? 1 : 0);
  }
}

TEST(Hits, BlowsThatStraddleAPauseLandExactlyOnce) {
  ProvingGround game;
  DummyEnemy& rex = game.add_enemy({0, -30}, "enb02_rex");
  Clip& blade = rex.body().child("bld_area");
  const Point blade_at = rex.body_box("bld_area").center();
  // Shifts the blade by the gap between its centre and (0, -30), which brings that centre to the
  // point where the enemy was placed.
  blade.move_to({blade.x - blade_at.x, blade.y - blade_at.y - 30});
  rex.atk_mov_x = -40;
  rex.next_blow = 70;
  game.mech().next_blow = 300;
  game.tick();
  game.pause_for(10);
  // The swing has begun, but neither its damage nor its push may land during the pause.
  EXPECT_EQ(game.effects("ef_slash01"), 1);
  EXPECT_EQ(game.global.p_dmg, 0);
  EXPECT_EQ(game.mech().mov_x_ex, 0);
  game.tick(3);
  // Exact sums show that each blow landed once: a repeat would give 600 and 140.
  EXPECT_EQ(rex.damage_taken(), 300);
  EXPECT_EQ(game.global.p_dmg, 70);
  EXPECT_EQ(game.mech().mov_x_ex, -40);
  EXPECT_EQ(game.effects("ef_smash01"), 1);
}

TEST(Hits, AKillIsScoredOnceWithTheChainBeforeIt) {
  ProvingGround game;
  DummyEnemy& enemy = game.add_enemy({0, -30});
  enemy.score = 300;
  enemy.life = 0;
  // The kill must not count towards its own bonus: a chain of 14 would give 342.
  game.global.temp_chainnow = 13;  // In floating point, 300 * 1.13 falls short of 339.
  game.tick();
  EXPECT_FALSE(game.mech().atk_blade_flg);  // A wreck draws no blade.
  // The extra ticks would show a wreck that is scored again.
  game.tick(10);
  EXPECT_EQ(game.global.result_score, 339);
  EXPECT_EQ(game.global.destroy_cnt, 1);
}

TEST(Hits, TheGroundSetsOffTheMechsShotsAndSwallowsTheEnemies) {
  ProvingGround game(2);
  game.p_shot("shot_cn02", {900, 350}, -90);
  game.e_shot("shot_e_cn01", {1200, 350}, -90);
  game.tick();
  EXPECT_EQ(game.effects("ef_dash_smoke01"), 1);
  EXPECT_EQ(game.effects("ef_dash_snd01"), 1);
  EXPECT_TRUE(game.lists().e_shots.empty());
  game.tick();
  // This has to be an ASSERT, because back() on an empty list is undefined.
  ASSERT_EQ(game.effects("ef_bom01"), 1);
  EXPECT_EQ(game.lists().efct.back()->y, 550);
}

// Whatever the angle and wherever its steps happen to fall.
TEST(Hits, NoShotSkipsOverTheSmallestTargets) {
  ProvingGround game;
  game.random.always = 0.999;  // The fastest pellet.
  const auto expect_no_gap = [&](std::string_view name, const Rect& target) {
    const Projectile& shot = game.p_shot(name, {});
    const double longest_step = name == "shot_bz01" ? 100 : shot.spd;
    // Boxes are compared only where a step ends, so the two widths together must span the step: 30
    // and 70 just cover 100. Both axes are checked because a shot may fly at any angle.
    EXPECT_GE(shot.hit_box().width() + target.width(), longest_step) << name;
    EXPECT_GE(shot.hit_box().height() + target.height(), longest_step) << name;
  };
  for (const Rect& target :
       {game.add_enemy({}).body_box(), game.add_enemy({}, "en05_fly01").body_box(),
        game.e_msl({}).hit_box()}) {
    for (const char* name : {"shot_mg01", "shot_mg03", "shot_sg01", "shot_cn01", "shot_cn02",
                             "shot_bz01", "shot_fs01", "shot_rg_bullet"}) {
      expect_no_gap(name, target);
    }
  }
  for (const char* name : {"shot_mg01", "shot_cn01", "shot_e_mg01", "shot_e_cn01", "shot_e_ecn01",
                           "shot_ecn01", "shot_plsm01"}) {
    expect_no_gap(name, game.mech().body_box());
  }
}

TEST(Ground, ProbesLandBumpAndPushACharacter) {
  struct Case {
    const char* what;
    Point from, to;
    bool stands;
  };
  // The ground box spans x -100 to 100 and y -25 to 25, and the wall x 950 to 1050.
  const Case cases[] = {
      {"standing on it", {0, -25}, {0, -25}, true},
      {"on its centre line", {90, 0}, {90, -25}, true},
      {"below that", {0, 1}, {0, 95}, false},
      {"clear of it", {200, 0}, {200, 0}, false},
      {"left of the wall", {990, 0}, {920, 0}, false},
      {"right of it", {1060, 0}, {1080, 0}, false},
      {"dead in it", {1000, 0}, {1000, 0}, false},
  };
  ProvingGround game;
  game.manager().born_stghit_tall(0, 0, 2, 0.5, "bghitbox_gnd_road01");
  game.manager().born_stghit_side(1000, 0, 1, 4, "bghitbox_side");
  DummyMech& mech = game.mech();
  for (const Case& each : cases) {
    // Each case starts in the air and moving up, so nothing carries over from the one before.
    mech.move_to(each.from);
    mech.jump_flg = true;
    mech.mov_y = -5;
    bg_hit_main(mech, game.lists());
    // The wall pushes the mech out to 30 pixels from its nearer face: 950 - 30 = 920 and 1050 + 30
    // = 1080. From its exact centre there is no nearer face, and the mech stays.
    EXPECT_EQ(mech.position(), each.to) << each.what;
    EXPECT_EQ(mech.jump_flg, !each.stands) << each.what;
    // Only the bump from below, the case that ends at y 95, stops the upward speed.
    EXPECT_EQ(mech.mov_y, each.to.y == 95 ? 0 : -5) << each.what;
  }
  EXPECT_EQ(mech.hitgnd_type, gndtype_road01);
}

}  // namespace
}  // namespace sortie
