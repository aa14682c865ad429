/*
 * Checks the tank and the flyer against a dummy mech: when they decide and fire, how they move and
 * how far the tank's cannon turns. Shots are told by the update of their birth, which ties these
 * figures to the weapon cycles: both first fire at 80, a cycle of 28 updates after a start at 52.
 */
#include <gmock/gmock.h>

#include "enemies/range.h"

namespace sortie {
namespace {

using testing::ElementsAre;

double elevation(const Enemy& enemy) { return enemy.body().child("cannon").rotation; }

TEST(Tank, DecidesEvery32UpdatesAndBacksAwayFacingTheMech) {
  Range range;
  const Enemy& tank = range.spawn("en04_tank01", {600, ground});
  ASSERT_TRUE(range.decide(1, 3, mt_walkB01));
  EXPECT_EQ(range.update, 32);
  ASSERT_TRUE(range.decide(2, 3, mt_walkF01));
  EXPECT_EQ(range.update, 64);
  range.tick(2);
  // It backs off to the right at 2 an update for 32 updates, and the new walk has brought it back
  // by 2.
  EXPECT_EQ(tank.x, 600 + 32 * 2 - 2);
  EXPECT_EQ(tank.body().scaleX, 1);
}

TEST(Tank, CountsTowardsItsNextShellOnlyWhileItSeesTheMech) {
  Range range;
  range.spawn("en04_tank01", {600, ground});
  range.tick(180);
  range.mech().x = -1000;
  range.tick(50);
  range.mech().x = 0;
  range.tick(100);
  // Shells come 82 updates apart, so the third was due at 162 + 82 = 244. The 50 updates without
  // the mech in sight push it back by as many.
  EXPECT_THAT(range.updates_of("shot_cn01"), ElementsAre(80, 162, 244 + 50));
}

TEST(Tank, CreepsAfterTheMechWithinTheArcOfItsTurret) {
  const struct {
    Point mech;
    double stops_at;
  } cases[] = {{{100, -165}, 45}, {{500, -600}, 50}, {{500, ground}, -10}};
  for (const auto& each : cases) {
    Range range;
    const Enemy& tank = range.spawn("en04_tank01", {600, ground});
    range.mech().move_to(each.mech);
    range.tick(5);
    // One degree an update, up or down. The 60 updates in all are enough to reach either end of
    // the arc, 50 above and 10 below.
    EXPECT_EQ(std::abs(elevation(tank)), 5);
    range.tick(55);
    EXPECT_EQ(elevation(tank), each.stops_at);
  }
}

TEST(Tank, CannotTurnRoundInTheMiddleOfAShot) {
  Range range;
  const Enemy& tank = range.spawn("en04_tank01", {600, ground});
  range.tick(55);
  range.mech().x = 1200;
  // The cycle begun at 52 lasts 47 updates, to 99, and the tank turns on the next, 55 + 45 = 100.
  EXPECT_EQ(range.tick_until([&] { return tank.body().scaleX < 0; }), 45);
  EXPECT_LT(std::abs(range.born("shot_cn01").at(0).angle), 10);
}

TEST(Flyer, DartsAtAFarMechAndAnywhereNearOne) {
  // Level with its eye. A draw of 0.75 is straight up.
  for (const auto& [x, goal] : {std::pair(1000.0, Point{640, 15}), {800.0, Point{800, -345}}}) {
    Range range;
    range.mech().y = 0;
    range.game.random.always = 0.75;
    const Enemy& flyer = range.spawn("en05_fly01", {x, 15});
    EXPECT_EQ(range.updates_in(1), 12);
    EXPECT_EQ(range.updates_in(mt_walkF01), 4);
    EXPECT_EQ(flyer.motion(), mt_idle01);
    range.tick(22);
    EXPECT_LT(distance(flyer.position(), goal), 3);
    EXPECT_EQ(range.updates_in(mt_idle01), 1);
  }
}

TEST(Flyer, APauseAtTheEndOfADartDoesNotStartAnother) {
  Range range;
  const Enemy& flyer = range.spawn("en05_fly01", {600, 0});
  range.updates_in(1);
  range.tick(3);
  range.pause_for(2);
  range.tick();
  EXPECT_EQ(flyer.motion(), mt_idle01);
}

TEST(Flyer, LosesARequestThatFindsItsEyeBusy) {
  // The draws put the requests 47 and 48 updates apart.
  for (const auto& [draw, second_shot] : {std::pair(0.84, 80 + 94), std::pair(0.82, 80 + 48)}) {
    Range range;
    range.game.random.always = draw;
    range.spawn("en05_fly01", {600, 0});
    // Ends one short of 176, where the faster draw would fire a third time.
    range.tick(175);
    EXPECT_THAT(range.updates_of("shot_e_ecn01"), ElementsAre(80, second_shot));
  }
}

TEST(Flyer, HangsInTheAirUntilItDies) {
  Range range;
  Enemy& flyer = range.spawn("en05_fly01", {600, 0});
  range.tick(10);
  EXPECT_EQ(flyer.y, 0);
  flyer.dmg = 100;
  range.tick(11);
  EXPECT_EQ(flyer.y, 55);
}

}  // namespace
}  // namespace sortie
