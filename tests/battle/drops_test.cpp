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
  EXPECT_THAT(roll_drops(game.global, 3, enemy_tank), ElementsAre());
  EXPECT_THAT(roll_drops(game.global, 3, enemy_cyclops), ElementsAre(5, 6, 7, 8));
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

TEST(Drops, EveryDropFindsTheMechFromAnywhere) {
  ProvingGround game;
  game.random.always = 0;
  const int owned = game.global.get_matels[4];
  for (int angle = 0; angle < 360; angle += 5) {
    const double range = 1500 + angle;
    game.manager().born_dropitem_mission(range * std::cos(to_radians(angle)),
                                         range * std::sin(to_radians(angle)), 1, enemy_tank);
  }
  game.tick(60);
  EXPECT_EQ(game.global.get_matels[4], owned + 72);
  EXPECT_EQ(game.global.temp_get_matels[4], 72);
}

}  // namespace
}  // namespace sortie
