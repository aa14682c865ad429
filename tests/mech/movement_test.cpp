/*
 * Checks how flicks turn into motions, speeds and boost costs, and how damage and death play out
 * over the ticks. A test builds a Sortie, often writes a gauge, a height or a pending hit straight
 * into its state, then ticks and reads the result. The gauge is written after the flick where the
 * price of the flick must not count. The counts from until_motion start at the call, so earlier
 * ticks have to be added to get the whole length of a motion.
 */
#include <gtest/gtest.h>

#include "mech/sortie.h"

namespace sortie {
namespace {

// The starting armor dashes at 26, walks at 13 and holds 200 boost.

TEST(Movement, ACommandDependsOnTheSideOfTheTarget) {
  // F moves towards the target and B away from it, so the same finger swaps them when the target
  // changes sides. With no target, sideways commands in both directions give F. A dash costs 21:
  // 20 at once and 1 for its first update.
  const struct {
    Point finger;
    int target_right, target_left, no_target;
    double cost;  // With the first update of the motion.
  } commands[] = {
      {swipe::up, mt_jump01, mt_jump01, mt_jump01, 20},
      {swipe::up_right, mt_jumpF01, mt_jumpB01, mt_jumpF01, 20},
      {{-30, -30}, mt_jumpB01, mt_jumpF01, mt_jumpF01, 20},
      {swipe::right, mt_walkF01, mt_walkB01, mt_walkF01, 0},
      {swipe::left, mt_walkB01, mt_walkF01, mt_walkF01, 0},
      {swipe::dash_right, mt_dashF01, mt_dashB01, mt_dashF01, 21},
      {swipe::dash_left, mt_dashB01, mt_dashF01, mt_dashF01, 21},
      {swipe::down, mt_rand01, mt_rand01, mt_rand01, 20},
  };
  for (const auto& command : commands) {
    for (const int side : {1, -1, 0}) {
      Sortie game;
      if (side != 0) game.add_target({side * 600.0, 0});
      game.flick(command.finger);
      const int with_target = side > 0 ? command.target_right : command.target_left;
      EXPECT_EQ(game.mech().motion(), side == 0 ? command.no_target : with_target);
      EXPECT_EQ(game.global.p_boost, 200 - command.cost);
    }
  }
}

TEST(Movement, AWalkTurnsIntoASlowerRetreatOnPassingTheTarget) {
  Sortie game;
  game.add_target({100, 0});
  game.flick(swipe::right);
  game.tick(2);
  EXPECT_EQ(game.mech().mov_x, 13);
  EXPECT_EQ(game.mech().body().scaleX, -1);

  ASSERT_EQ(game.until_motion(mt_walkB01), 8);
  // The turn does not restart the clock, which reads 11 and not 1.
  EXPECT_EQ(game.clock(), 11);
  game.tick();
  EXPECT_DOUBLE_EQ(game.mech().mov_x, 13.0 * 2 / 3);
  // Still going right, at two thirds of 13, the mech now faces left to keep its front to the
  // target.
  EXPECT_EQ(game.mech().body().scaleX, 1);

  game.remove_target();
  game.tick();
  EXPECT_EQ(game.mech().motion(), mt_walkF01);
  EXPECT_EQ(game.mech().y, Sortie::ground);
}

TEST(Movement, AJumpFollowsTheFlickThenFallsLandsAndIdles) {
  Sortie game;
  game.flick({30, -40});
  game.tick(2);
  // The finger moves 50 in all, so its direction is (0.6, -0.8). At 26 that gives 15.6 across and
  // 20.8 up, which the factor 0.75 cuts to 15.6.
  EXPECT_NEAR(game.mech().mov_x, 26 * 0.6, 1e-9);
  EXPECT_NEAR(game.mech().mov_y, -26 * 0.8 * 0.75, 1e-9);
  EXPECT_EQ(game.until_motion(mt_fallF01), 16);
  EXPECT_GT(game.until_motion(mt_rand01), 10);
  EXPECT_EQ(game.mech().y, Sortie::ground);
  EXPECT_EQ(game.until_motion(mt_idle01), 6);
}

TEST(Movement, LowBoostHalvesAJumpAndTurnsADashIntoAWalk) {
  for (const bool jumping : {true, false}) {
    Sortie game;
    game.global.p_boost = 15;
    game.global.p_boost_recov = 0;
    game.flick(jumping ? swipe::up : swipe::dash_right);
    // The price of 20 is more than the 15 left, so the gauge stops at 0 and the mech gets 13
    // instead of 26.
    EXPECT_EQ(game.global.p_boost, 0);
    game.tick(2);
    EXPECT_EQ(game.mech().motion(), jumping ? mt_jump01 : mt_walkF01);
    EXPECT_EQ(game.mech().mov_y, jumping ? -13 * 0.75 : 0);
  }
}

TEST(Movement, ADashGathersSpeedUntilTheGaugeIsEmpty) {
  for (const bool retreat : {false, true}) {
    Sortie game;
    if (retreat) game.add_target({300, 0});
    game.flick(swipe::dash_left);
    game.global.p_boost = 19;
    game.tick(2);
    EXPECT_NEAR(game.mech().mov_x, -26, 1e-9);
    // A dash burns 1 boost a tick: the 2 ticks above and these 17 use up the 19. A retreat breaks
    // one tick later.
    EXPECT_EQ(game.until_motion(retreat ? mt_dbreakB01 : mt_dbreakF01), retreat ? 18 : 17);
    EXPECT_NEAR(game.mech().mov_x, -35, 1.01);
    EXPECT_EQ(game.until_motion(mt_idle01), 3);
  }
}

TEST(Movement, TheLongestDashHasOneImpulseAndEndsAtTheWallNotInIt) {
  for (const bool right : {true, false}) {
    Sortie game;
    game.flick(right ? swipe::dash_right : swipe::dash_left);
    game.tick(2);
    // Without a target mt_dashF01 serves both directions, so one condition covers left and right.
    while (game.mech().motion() == mt_dashF01) {
      const double speed = std::abs(game.mech().mov_x);
      game.tick();
      ASSERT_GE(std::abs(game.mech().mov_x), speed - 1.01);
      ASSERT_TRUE(game.mech().x > -1390 && game.mech().x < 2290) << game.mech().x;
      ASSERT_EQ(game.mech().y, Sortie::ground);
    }
    EXPECT_NEAR(game.mech().mov_x, right ? 60 : -60, 1.01);
    EXPECT_EQ(game.mech().x, right ? 2285 : -1385);
  }
}

TEST(Movement, AFallSettlesAtThirtyAndADownDashLeavesAtClockTwo) {
  Sortie game;
  game.mech().y = -330;
  game.tick(35);
  EXPECT_EQ(game.mech().mov_y, 30);
  game.flick({-30, 40});
  game.tick();
  EXPECT_NEAR(game.mech().mov_x, -26 * 0.6, 1e-9);
  EXPECT_NEAR(game.mech().mov_y, 26 * 0.8, 1e-9);
  EXPECT_GT(game.until_motion(mt_rand01), 0);
}

TEST(Movement, BoostComesBackOnARampThatEverySpendRestarts) {
  Sortie game;
  game.flick(swipe::right);
  game.global.p_boost = 10;
  game.tick(30);
  // Tick k adds k * 5 / 30, so 30 ticks add 465 / 6 = 77.5 and the gauge ends at 87.5.
  EXPECT_NEAR(game.global.p_boost, 10 + 5.0 / 30 * (30 * 31 / 2), 1e-9);
}

TEST(Movement, DropsAtFullSpeedAreCaughtFromAnyDistance) {
  Sortie game;
  game.random.always = 0;
  // Steps of 7 vary how much of the way is left for the last move of a drop. One that kept
  // overstepping the mech would stay in the list.
  for (int distance = 1500; distance < 1605; distance += 7)
    game.battle().born_dropitem_mission(game.mech().x - distance, 400, 1, enemy_tank);
  const auto& drops = game.battle().lists().drop_item;
  ASSERT_FALSE(drops.empty());
  EXPECT_GT(game.tick_until([&] { return drops.empty(); }, 70), 0);
}

TEST(Damage, TheShieldTakesAHitWholeAndLifeTheNext) {
  Sortie game;
  game.global.p_dmg = 500;
  game.tick();
  // The shield goes far below 0 rather than passing the rest of the hit on to life.
  EXPECT_LT(game.global.p_shield, -300);
  EXPECT_EQ(game.global.p_life, 120);
  EXPECT_EQ(game.mech().child("p_shield").current_frame(), 15);

  game.stage.deactivate();
  game.global.p_dmg = 30;
  game.tick(5);
  // The 30 stays pending while the stage is paused and is taken once when it resumes: 120 - 30 =
  // 90.
  EXPECT_EQ(game.global.p_life, 120);
  game.stage.activate();
  game.tick(2);
  EXPECT_EQ(game.global.p_life, 90);
}

TEST(Damage, AKnockBackReplacesTheSpeedOnItsOwnAxis) {
  Sortie game;
  game.flick(swipe::right);
  game.tick(4);
  game.mech().mov_y_ex = -20;
  game.tick();
  EXPECT_EQ(game.mech().mov_x, 13);
  EXPECT_EQ(game.mech().y, Sortie::ground - 20);
}

TEST(Damage, EveryArmorDiesInSlowMotionAndFailsTheMission) {
  for (const int armor : armor_sort) {
    SCOPED_TRACE(armor);
    Sortie game({armor, pwep_mg01});
    game.global.p_life = 0;
    game.tick(2);
    EXPECT_EQ(game.mech().motion(), mt_dead01);
    EXPECT_EQ(game.mech().mov_y, -10);
    EXPECT_EQ(game.global.game_slow, Slow::on);
    EXPECT_EQ(game.battle().lists().efct.empty(), armor == amr_00);

    ASSERT_GT(game.until_motion(mt_dead03), 55);
    // The mission is still running when mt_dead03 starts. It has failed by dead_time 1, and the
    // battle ends about 62 ticks after that.
    EXPECT_EQ(game.global.mission_clear_flg, Outcome::running);
    ASSERT_GT(game.tick_until([&] { return game.global.dead_time == 1; }), 0);
    EXPECT_EQ(game.global.mission_clear_flg, Outcome::failed);
    EXPECT_NEAR(game.tick_until([&] { return game.global.battle_end; }), 62, 1);
  }
}

// Slow motion shows the controller every other clock, and a pause can change which ones.
TEST(Damage, ADeathWhoseHopIsLostToAPauseStillEnds) {
  Sortie game;
  game.global.p_life = 0;
  game.tick();
  game.stage.deactivate();
  game.tick(3);
  game.stage.activate();
  // A death that waited for one exact clock would be stuck if that clock were skipped, and this
  // would give -1 after 300 ticks.
  EXPECT_GT(game.until_motion(mt_dead03, 300), 0);
}

}  // namespace
}  // namespace sortie
