/*
 * Puts single gunners before the dummy mech and checks how they move, aim and fire. `decide`
 * forces a choice by fixing the random draw, and the tests then read the motion, the speed or the
 * recorded births. Update numbers count from the spawn, so the expected times hold only if nothing
 * ticks the range in between. The walking gunner comes first, then the fixed ones, which treat
 * pauses, jumps and dashes differently.
 */
#include <gmock/gmock.h>

#include "enemies/range.h"

namespace sortie {
namespace {

using testing::ElementsAre;

// A gunner's draw is split into ten equal parts, so code 3 is reached with a draw of 0.35.
constexpr int decisions = 10;

TEST(Gunner, ADecisionPicksAScreenSideAndTheMotionFollowsTheFacing) {
  // A code stands for a direction on the screen. Code 3 sends the light type right, which is
  // forwards at -600, where the mech is to its right, and backwards at 600, at two thirds of the
  // speed. At 1800 either direction is forwards, as it then faces the way it goes.
  const struct {
    double x;  // The mech is at 0.
    int type, code, motion;
    double speed;
  } cases[] = {
      {-600, 11, 3, mt_walkF01, 7},   {600, 11, 3, mt_walkB01, 7.0 / 3 * 2},
      {600, 21, 7, mt_walkF01, -10},  {-600, 21, 7, mt_walkB01, -10.0 / 3 * 2},
      {600, 11, 2, mt_jumpB01, 20},   {600, 21, 8, mt_jumpF01, -30},
      {600, 11, 1, mt_jump01, 0},     {1800, 11, 3, mt_walkF01, 7},
      {1800, 11, 8, mt_jumpF01, -20},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << "decision " << each.code << " at " << each.x);
    Range range;
    const Enemy& gunner = range.spawn("en01_gunner00", {each.x, ground}, each.type);
    ASSERT_TRUE(range.decide(each.code, decisions, each.motion));
    EXPECT_EQ(range.update, each.type == 11 ? 22 : 12);
    range.tick(2);
    EXPECT_DOUBLE_EQ(gunner.mov_x, each.speed);
  }
}

TEST(Gunner, JumpsFallsLandsAndRests) {
  Range range;
  const Enemy& gunner = range.spawn("en01_gunner00", {600, ground}, 11);
  ASSERT_TRUE(range.decide(1, decisions, mt_jump01));
  EXPECT_EQ(range.updates_in(mt_jump01), 16);
  EXPECT_EQ(gunner.y, ground - 120);
  range.updates_in(mt_fall01);
  EXPECT_EQ(range.updates_in(mt_rand01), 6);
  range.tick(30);
  EXPECT_EQ(gunner.motion(), mt_idle01);
  EXPECT_EQ(gunner.y, ground);
}

TEST(Gunner, DashesOnlyFromARunAndAlwaysToTheRight) {
  Range range;
  const Enemy& gunner = range.spawn("en01_gunner00", {400, ground}, 11);
  range.mech().x = 900;
  ASSERT_TRUE(range.decide(9, decisions, mt_dbreakF01));
  EXPECT_EQ(gunner.x, 400);

  range.mech().x = 0;
  // The dash needs a walk under way. With the mech on the left again the gunner faces left, so a
  // dash to the right shows as the backward one.
  ASSERT_TRUE(range.decide(7, decisions, mt_walkF01));
  ASSERT_TRUE(range.decide(9, decisions, mt_dashB01));
  range.tick(30);
  EXPECT_EQ(gunner.mov_x, 20);
}

TEST(Gunner, DivesOnlyInTheAirAtASpeedThatFollowsItsAim) {
  Range range;
  Enemy& gunner = range.spawn("en01_gunner00", {-600, ground}, 21);
  EXPECT_FALSE(range.decide(5, decisions, mt_dfall01));

  // Lifted by hand, since the same kind of decision came to nothing during the 101 updates spent
  // on the ground.
  gunner.y = -400;
  ASSERT_TRUE(range.decide(4, decisions, mt_dfallF01));
  range.tick();
  EXPECT_LT(gunner.mov_x, -20);  // Away from the mech, because that is below.
}

TEST(Gunner, KeepsItsStrideWhenTheMechChangesSides) {
  Range range;
  const Enemy& gunner = range.spawn("en01_gunner00", {600, ground}, 11);
  ASSERT_TRUE(range.decide(7, decisions, mt_walkF01));
  range.tick(4);
  range.mech().x = 1000;
  range.tick();
  EXPECT_EQ(gunner.motion(), mt_walkB01);
  // The clock stood at 1 when the walk showed, and five updates later it is 6. A restarted motion
  // would be back at its beginning.
  EXPECT_EQ(gunner.clock(), 6);
  EXPECT_EQ(gunner.body().scaleX, -1);
}

// A request comes every 32 updates, and only the light launcher is ready again by then.
TEST(Gunner, FiresTheWeaponOfItsTypeWheneverThatIsReady) {
  // Type 11 shows the pattern. The request at 32 fires 22, 26 and 30 updates later, at 54, 58 and
  // 62. The weapon is busy for 35, until 67, so the request at 64 is lost and the one at 96 fires
  // at 118. The light launcher is free after 27, at 59, and so fires at 86 too.
  const struct {
    int type;
    std::string_view shot;
    std::vector<int> updates;
  } cases[] = {
      {11, "shot_e_mg01", {54, 58, 62, 118}}, {12, "shot_e_msl01", {54, 86, 118}},
      {21, "shot_e_mg01", {55, 59, 63, 119}}, {22, "shot_e_msl01", {54, 59, 64, 118}},
      {23, "shot_e_cn01", {54, 118}},
  };
  for (const auto& each : cases) {
    Range range;
    range.spawn("en01_gunner00", {600, ground}, each.type);
    range.tick(120);
    EXPECT_EQ(range.updates_of(each.shot), each.updates) << each.type;
  }
}

TEST(Gunner, FreezesItsAimBeforeTheShotAndFiresFromTheDrawnMuzzle) {
  Range range;
  const Enemy& gunner = range.spawn("en01_gunner00", {-400, ground}, 23);
  range.mech().y = 0;
  range.tick(53);
  // Moved one update before the shot, too late to matter: the shell must still leave along the
  // upward aim.
  range.mech().y = ground;
  range.tick();
  const Range::Birth shell = range.born("shot_e_cn01").at(0);
  EXPECT_NEAR(shell.angle, 135, 1e-9);
  const Clip& holder = gunner.body().child("weparm2");
  // Chains the matrices from the enemy inwards, which turns the muzzle's place in the weapon clip
  // into battle coordinates.
  const Point drawn = (gunner.matrix() * gunner.body().matrix() * holder.matrix())
                          .apply(holder.child("main.shot_pos").position());
  EXPECT_LT(distance(shell.at, drawn), 1e-9);
  EXPECT_EQ(gunner.motion_clip().child("head.main").rotation, 30);
}

TEST(Gunner, CarriesItsOwnWeaponFromTheFirstFrameOfAMotion) {
  Range range;
  const Enemy& gunner = range.spawn("en01_gunner00", {1800, ground}, 23);
  ASSERT_TRUE(range.decide(3, decisions, mt_walkF01));
  EXPECT_EQ(gunner.motion_clip().child("arm2").current_frame(), 6);
  EXPECT_EQ(gunner.motion_clip().child("arm2.wep").alpha, 1);
}

TEST(Gunner, StopsFiringWhenItDies) {
  Range range;
  Enemy& gunner = range.spawn("en01_gunner00", {600, ground}, 11);
  range.tick(55);
  gunner.dmg = 200;
  // Reaches update 69, past 58 and 62, when the rest of the burst would have left.
  range.tick(14);
  EXPECT_THAT(range.updates_of("shot_e_mg01"), ElementsAre(54));
}

TEST(FixedGunner, RunsOnThroughAPauseWithoutShotsOrChain) {
  Range range;
  Enemy& gunner = range.spawn("en01_gunner01", {600, 0});
  // Set directly and never resumed, so the fall, the damage and the silence all belong to the
  // pause.
  range.global.game_pause = Pause::paused;
  gunner.dmg = 50;
  range.tick(70);
  EXPECT_EQ(gunner.y, ground);
  EXPECT_EQ(gunner.life, 150);
  EXPECT_FALSE(range.global.temp_chaintimereset);
  EXPECT_EQ(range.count("shot_e_mg01"), 0);
}

// Its weapon plays on through a pause. The shots that fall in it are lost, but each still turns the
// frozen aim by its spread, and the shot after the pause leaves as wide as it would have anyway.
TEST(FixedGunner, AShotLostInAPauseStillSpreadsItsAim) {
  const auto fire = [](int paused_after) {
    Range range;
    range.spawn("en01_gunner01", {600, ground});
    range.tick(paused_after);
    if (paused_after > 0) range.pause_for(6);
    range.tick(70 - range.update);  // One cycle.
    return range.born("shot_e_mg01");
  };
  const std::vector<Range::Birth> unpaused = fire(0);
  ASSERT_EQ(unpaused.size(), 3u);
  // The pause takes seven updates, from one before the first shot to five after it. The first two
  // shots fall inside and the third does not. All runs end at update 70, so they cover the same
  // cycle.
  const std::vector<Range::Birth> paused = fire(unpaused[0].update - 2);
  ASSERT_EQ(paused.size(), 1u);
  EXPECT_EQ(paused[0].update, unpaused[2].update);
  EXPECT_EQ(paused[0].angle, unpaused[2].angle);
}

TEST(FixedGunner, JumpsStraightUpWithoutAnAimAndNeverDashes) {
  Range range;
  const Enemy& gunner = range.spawn("en01_gunner01", {900, ground});
  ASSERT_TRUE(range.decide(9, decisions, mt_jumpF01));
  range.tick();
  EXPECT_EQ(gunner.mov_x, 0);
  EXPECT_EQ(gunner.mov_y, -30);
}

TEST(FixedGunner, TheHeavyOneDrawsItsWeapon) {
  for (const auto& [draw, frame] : {std::pair(0.5, 1), std::pair(0.51, 2)}) {
    Range range;
    // Has to come before the spawn, as the weapon is picked by the time `spawn` returns.
    range.game.random.always = draw;
    const Enemy& gunner = range.spawn("en02_gunner02", {600, ground});
    EXPECT_EQ(gunner.body().child("weparm2").current_frame(), frame);
  }
}

}  // namespace
}  // namespace sortie
