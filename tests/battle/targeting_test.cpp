/*
 * Checks what the mech aims at and how the field camera frames the fight. The Targeting tests put
 * dummy enemies at chosen points, let the game tick and read the aim, tgt_enemy_id and the marker.
 * That id is an index into the enemy list, in the order of the add_at calls, so removing an enemy
 * shifts the ids after it. The FieldCamera tests put stage points through the clips' matrices and
 * compare where they land on the screen.
 */
#include <gtest/gtest.h>

#include "battle/hud/ui_main.h"
#include "proving_ground.h"

namespace sortie {
namespace {

// These place an enemy by its feet, from which distances are taken.
DummyEnemy& add_at(ProvingGround& game, Point feet) {
  DummyEnemy& enemy = game.add_enemy({});
  enemy.move_to(feet);
  return enemy;
}

Point aim(const ProvingGround& game) { return {game.mech().tgt_x, game.mech().tgt_y}; }

// Takes a held lock by tapping the enemy's hit area. The same tap on an enemy that is already held
// lets go of it, which is what the first of the endings below relies on.
void hold(ProvingGround& game, const Enemy& enemy) {
  game.tick(60);  // Lets the camera settle.
  game.tap(enemy.body().child("hit_area"));
  game.tick(2);
}

TEST(Targeting, TheAutoLockLeadsTheFirstOfTheNearestEnemiesInRange) {
  ProvingGround game;
  const DummyEnemy& far = add_at(game, {1000, 0});
  game.tick(2);
  EXPECT_FALSE(game.mech().tgt_flg);

  DummyEnemy& near = add_at(game, {-400, 0});
  near.mov_x = 10;
  // As far away as near is, on the other side. The tie goes to the earlier one in the list, and as
  // far took index 0, that is near at index 1.
  add_at(game, {400, 0});
  game.tick(2);
  EXPECT_EQ(game.global.tgt_enemy_id, 1);
  // The aim leads by three frames of movement: -400 + 3 * 10 = -370.
  EXPECT_EQ(aim(game), (Point{-370, 30}));
  EXPECT_EQ(near.atk_flg, Attack::in_sight);
  EXPECT_EQ(near.tgt_y, -30);
  EXPECT_FALSE(far.tgt_flg);

  game.global.p_life = 0;
  game.tick();
  EXPECT_FALSE(game.mech().tgt_flg);
  EXPECT_EQ(game.global.camera_x, 0);
}

TEST(Targeting, AHeldLockStaysOnItsEnemyAsOthersLeaveTheList) {
  ProvingGround game;
  DummyEnemy& first = add_at(game, {-100, 0});
  DummyEnemy& second = add_at(game, {-150, 0});
  const DummyEnemy& held = add_at(game, {250, 0});
  // Nearer than the held enemy, so an auto lock would prefer it. Once the first two are gone the
  // held enemy has index 0 and this one index 1, which tells a kept hold from a fresh choice.
  add_at(game, {120, 0});
  hold(game, held);
  EXPECT_EQ(game.global.tgt_enemy_id, 2);

  first.remove_flg = second.remove_flg = true;
  game.tick(12);
  EXPECT_EQ(game.global.tgt_enemy_id, 0);
  EXPECT_EQ(aim(game), held.position());
  EXPECT_EQ(game.manager().child<ui_main>("ui_main").rader.radar_points.size(), 2);
  ASSERT_EQ(game.lists().u_i.size(), 1);
  EXPECT_EQ(game.lists().u_i[0]->position(), held.position());
  EXPECT_EQ(game.lists().u_i[0]->child("main").current_frame(), 20);
}

TEST(Targeting, AHeldLockEndsByATapByDeathOrOutOfRange) {
  const std::function<void(ProvingGround&, Enemy&)> endings[] = {
      [](ProvingGround& game, Enemy& held) { hold(game, held); },
      [](ProvingGround&, Enemy& held) { held.life = 0; },
      [](ProvingGround&, Enemy& held) { held.x = 1001; },
  };
  // Each ending must hand the aim back to the auto lock, which takes the nearest enemy: the one at
  // -100, index 0.
  for (const auto& end : endings) {
    ProvingGround game;
    add_at(game, {-100, 0});
    DummyEnemy& held = add_at(game, {250, 0});
    hold(game, held);
    ASSERT_EQ(game.global.tgt_enemy_id, 1);
    end(game, held);
    game.tick(3);
    EXPECT_EQ(game.global.tgt_enemy_id, 0);
  }
}

TEST(Targeting, ANearMissileBorrowsTheAimButNotTheMarker) {
  ProvingGround game;
  game.global.p_skill_antimsl = true;
  add_at(game, {-100, 0});
  Projectile& missile = game.e_msl({530, -15});
  game.tick();
  EXPECT_FALSE(game.mech().tgt_flg);
  game.tick();
  // The missile covers 20 a frame, so two ticks bring it from 530 to 490, and the aim leads it by
  // three frames more, to 430.
  EXPECT_NEAR(aim(game).x, 490 - 3 * 20, 1e-6);
  EXPECT_EQ(game.global.tgt_enemy_id, 0);

  // Its end costs the auto lock one frame.
  missile.life = 0;
  game.tick();
  EXPECT_FALSE(game.mech().tgt_flg);
  game.tick();
  EXPECT_EQ(aim(game), (Point{-100, 30}));
}

TEST(FieldCamera, DrawsBackWithDistanceAndKeepsToItsLimits) {
  for (const auto& [armor, zoom] : {std::pair{amr_00, 0.6}, {amr_01, 1.2 - 0.6}, {amr_04, 0.8}}) {
    ProvingGround game(1, armor);
    const Clip& field = game.manager().child("battle_field");
    DummyEnemy& enemy = add_at(game, {600, -30});
    game.tick(200);
    EXPECT_NEAR(field.scaleX, zoom, 1e-6);
    // The point halfway between the mech at 0 and the enemy at 600 has to fall on the middle of
    // the screen, which is 600 wide.
    EXPECT_NEAR(field.matrix().apply(Point{300, 0}).x, 300, 1e-3);
    EXPECT_NEAR(field.y, 200, 1e-3);

    enemy.remove_flg = true;
    // Far beyond the limits to the right and above, so the view must stop with the right limit on
    // the screen's right edge and the upper limit on its top edge.
    game.mech().move_to({9000, -9000});
    game.tick(200);
    const Clip& stage_main = *field.child("box_stage").children().back();
    EXPECT_NEAR(field.matrix().apply(stage_main.child("cameralimit_RD").position()).x, 600, 1e-6);
    EXPECT_NEAR(field.matrix().apply(stage_main.child("cameralimit_LU").position()).y, 0, 1e-6);
    EXPECT_EQ(stage_main.child("bg_distant1").x, -field.x / 4);

    game.global.light_flg = true;
    game.pause_for(1);
    EXPECT_EQ(stage_main.child("bg_distant2").alpha, 0);
  }
}

TEST(FieldCamera, KeepsTheMechInViewWhenItsTargetIsFarAboveOrBelow) {
  // Pairs of the enemy's height and the screen y expected for the mech. Without a target the mech
  // stands at 200. An enemy 130 above lowers it by 40, but one 700 above by no more than 56.
  for (const auto& [height, feet] : {std::pair{-130.0, 240.0}, {-700, 256}, {330, 100}}) {
    ProvingGround game;
    add_at(game, {0, height});
    game.tick(200);
    EXPECT_NEAR(game.mech().stage_matrix().apply(Point{}).y, feet, 1e-3) << height;
  }
}

// With nothing to aim at, the view centres on the mech at any height. A missile that the mech takes
// aim at draws the view toward it, as a locked enemy would.
TEST(FieldCamera, FollowsTheMechWithoutATargetAndLooksTowardAMissile) {
  constexpr double focus_y = 200;
  for (const double height : {250.0, 0.0, -100.0}) {
    ProvingGround game;
    game.global.p_skill_antimsl = true;
    game.mech().move_to({300, height});
    game.tick(200);
    EXPECT_NEAR(game.mech().stage_matrix().apply(Point{}).y, focus_y, 1e-3) << height;

    game.e_msl({300, height - 250});
    game.tick(8);
    ASSERT_TRUE(game.mech().tgt_flg) << height;
    // Eight frames show which way the view goes without waiting for it to settle, so this sets
    // only a lower bound: a missile above must push the mech down the screen.
    EXPECT_GT(game.mech().stage_matrix().apply(Point{}).y, focus_y + 15) << height;
  }
}

TEST(FieldCamera, IsNotOutrunByTheFastestDash) {
  ProvingGround game;
  game.tick(60);
  for (int frame = 0; frame < 10; ++frame) {
    game.mech().x += 200;
    game.tick();
    EXPECT_LT(game.mech().stage_matrix().apply(Point{}).x, 571);
  }
}

}  // namespace
}  // namespace sortie
