/*
 * Checks what a destroyed enemy drops, from the roll of its slots to the flight and pickup of each
 * drop. The tests fix every random number through `always`, which makes the rolls and the drift
 * exact, and then count frames.
 */
#include "battle/drops.h"

#include <gmock/gmock.h>

#include "proving_ground.h"

namespace sortie {
namespace {

using testing::ElementsAre;

TEST(Drops, EverySlotIsRolledUpToTheFirstEmptyOne) {
  ProvingGround game;
  game.random.always = 0;
  EXPECT_THAT(roll_drops(game.global, 3, enemy_tank), ElementsAre(5, 6, 7, 8, 9, 10));
  EXPECT_THAT(roll_drops(game.global, 1, enemy_tank), ElementsAre(1, 2, 3, 4));

  // Mission 3's chances are 20, 20, 20, 15, 5 and 2 percent.
  game.random.always = 0.35;
  // A roll of 0.35 misses the first slot's 20 percent, which ends the rolling at once.
  EXPECT_THAT(roll_drops(game.global, 3, enemy_tank), ElementsAre());
  // This enemy's chances are higher: the fourth slot's 15 percent now passes 35, while the fifth's
  // 5 still does not.
  EXPECT_THAT(roll_drops(game.global, 3, enemy_cyclops), ElementsAre(5, 6, 7, 8));
  // The chain lifts 20 percent past 35 but not 15, as a doubling to 40 and 30 would.
  game.global.temp_chainnow = 100;
  EXPECT_THAT(roll_drops(game.global, 3, enemy_tank), ElementsAre(5, 6, 7));
}

TEST(Drops, ADeathIsRolledOnceUnlessAPauseCoversTheRoll) {
  for (const bool paused : {false, true}) {
    ProvingGround game;
    game.random.always = 0;
    game.add_enemy({900, 0}).life = 0;
    game.tick();
    if (paused) game.pause_for(3);
    game.tick(10);
    EXPECT_EQ(game.lists().drop_item.size(), paused ? 0 : 4);
  }
}

TEST(Drops, ADropShowsItsMaterialAtOnceAndCanBePickedUpFromItsEleventhFrame) {
  ProvingGround game;
  game.random.always = 0;
  game.add_enemy({900, 0}).life = 0;
  game.tick_until([&] { return !game.lists().drop_item.empty(); });
  EXPECT_EQ(game.lists().drop_item[3]->child("main").current_frame(), 4);
  const int frames = game.tick_until([&] {
    if (game.lists().drop_item.empty()) return true;
    game.mech().move_to(game.lists().drop_item[0]->position());
    return false;
  });
  EXPECT_EQ(frames, 11);
  EXPECT_EQ(game.effects("ef_itemget01"), 4);
}

// A drop rises until gravity turns it at its 19th update, sinks for the rest of its second, and
// only then sets off for the mech, at 35 pixels a frame and faster with every frame.
TEST(Drops, ADropPopsUpForASecondAndThenHomes) {
  ProvingGround game;
  game.random.always = 0;  // Drifting left by 10 a frame.
  game.add_enemy({900, -200}).life = 0;
  game.tick_until([&] { return !game.lists().drop_item.empty(); });
  const dropitem01& drop = *game.lists().drop_item[0];
  const Point from = drop.position();
  game.tick(19);
  // The heights fit a rise of 20 - n pixels at update n: 19 + 18 + ... + 1 = 190. The next 11
  // updates sink by 0 to 10, 55 in all, which leaves 135.
  EXPECT_EQ(drop.position(), (Point{from.x - 190, from.y - 190}));
  game.tick(11);
  const Point popped = drop.position();
  EXPECT_EQ(popped, (Point{from.x - 300, from.y - 135}));
  game.tick();
  EXPECT_NEAR(distance(drop.position(), popped), 35, 1e-9);
  EXPECT_LT(distance(drop.position(), game.mech().position()),
            distance(popped, game.mech().position()));
}

TEST(Drops, EveryDropFindsTheMechFromAnywhere) {
  ProvingGround game;
  game.random.always = 0;
  const int owned = game.global.get_matels[4];
  for (int angle = 0; angle < 360; angle += 5) {
    const double range = 1500 + angle;
    game.manager().born_dropitem_mission(range * std::cos(to_radians(angle)),
                                         range * std::sin(to_radians(angle)), 1, enemy_tank);
  }
  // After the 30 frames of the pop, 30 are left. At a steady 35 pixels they would cover only 1050,
  // so the drops arrive in time only by speeding up.
  game.tick(60);
  EXPECT_EQ(game.global.get_matels[4], owned + 72);
  EXPECT_EQ(game.global.temp_get_matels[4], 72);
}

}  // namespace
}  // namespace sortie
