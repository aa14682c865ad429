// Random input on every screen. SOAK_FRAMES sets the length of the run and SOAK_SEED its start.
#include <gmock/gmock.h>

#include "battle/manager.h"
#include "platform/draw_list.h"
#include "support/environment.h"
#include "support/monkey.h"

namespace sortie {
namespace {

// A character may be one fast step into a wall before the next probe test puts it back.
const Rect arena = Rect{-1400, -800, 2300, 400}.grown(220);
// The monkey needs a small part of this to blunder out of any screen.
constexpr int patience = 60'000;
constexpr int screens_per_game = 3;

// One game, with its own armor and weapons, from a screen that depends on the seed: the title, a
// battle, the hangar, or the last mission with its enemies falling as they come. Random input
// seldom wins a battle, and so would never see a clear's result or the ending without that last
// one.
struct Romp {
  static constexpr int starts = mission_count + 4;

  explicit Romp(std::uint64_t seed)
      : game({.seed = seed, .ads = seed % 4 != 0}),
        monkey(game, ~seed),
        overwhelming(seed % starts == starts - 1) {
    const auto scramble = [&](Progress& progress) { monkey.scramble(progress); };
    const int start = static_cast<int>(seed % starts);
    if (overwhelming) {
      game.enter_battle(mission_count, scramble);
    } else if (start > mission_count) {
      game.enter_hangar(scramble);
    } else if (start >= 1) {
      game.enter_battle(start, scramble);
    }
  }

  void play_frame() {
    Clip* battle = game.sequence().root_main;
    if (overwhelming && battle) {
      for (Enemy* enemy : battle->as<root_main1>().lists().enemy) enemy->dmg += enemy->life;
    }
    monkey.play_frame();
  }

  TestGame game;
  Monkey monkey;
  const bool overwhelming;
};

testing::AssertionResult sane(const TestGame& game) {
  const CTRL_PR& global = game.global;
  if (!std::isfinite(global.p_life + global.p_shield + global.p_boost + global.tgt_rot +
                     global.field_x + global.field_y)) {
    return testing::AssertionFailure() << "a gauge or the camera is not a number";
  }
  if (!game.sequence().root_main) return testing::AssertionSuccess();
  const BattleLists& lists = game.sequence().root_main->as<root_main1>().lists();
  std::vector<const Character*> characters(lists.enemy.begin(), lists.enemy.end());
  if (lists.player) characters.push_back(lists.player);
  for (const Character* who : characters) {
    if (arena.contains(who->position())) continue;
    return testing::AssertionFailure()
           << who->class_name() << " is at " << who->x << ", " << who->y;
  }
  return testing::AssertionSuccess();
}

struct Soak : testing::Test {
  // Stands for the whole picture, and is not a number when any part of that is not.
  double checksum(const TestGame& game) {
    list.start(2);
    list.add(game.stage.root());
    double sum = 0;
    for (const Vertex& vertex : list.vertices()) sum += vertex.x * 3 + vertex.y * 5 + vertex.u;
    return sum;
  }

  Atlas atlas{IRON_SORTIE_ASSETS, game_library()};
  DrawList list{game_library(), atlas};
};

TEST_F(Soak, RandomInputBreaksNothingAndEveryScreenCanBeLeft) {
  long frames_left = number_from_environment("SOAK_FRAMES", 150'000);
  for (long seed = number_from_environment("SOAK_SEED", 0); frames_left > 0; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Romp romp(seed);
    for (int screen = 0; screen < screens_per_game;
         screen += romp.game.sequence().playing() ? 0 : 1) {
      const int step = romp.game.step();
      for (int frame = 0; romp.game.step() == step; ++frame, --frames_left) {
        ASSERT_LT(frame, patience) << "no way out of step " << step;
        romp.play_frame();
        ASSERT_TRUE(sane(romp.game));
        if (frame % 16 != 0) continue;
        ASSERT_TRUE(std::isfinite(checksum(romp.game)));
        ASSERT_LE(list.batches().size(), 20U) << "draw calls on step " << step;
      }
    }
    romp.game.stage.close();
    TestGame restarted({.storage = romp.game.storage});
    restarted.global.save_read();
    ASSERT_THAT(restarted.log.warnings, testing::IsEmpty()) << "the game wrote what it won't read";
  }
}

TEST_F(Soak, TwoGamesWithOneSeedAndInputStayAlike) {
  for (const std::uint64_t seed : {7, 10, 11}) {
    Romp one(seed);
    Romp other(seed);
    for (int frame = 0; frame < 1500; ++frame) {
      one.play_frame();
      other.play_frame();
      ASSERT_EQ(checksum(one.game), checksum(other.game)) << "seed " << seed << ", frame " << frame;
    }
  }
}

}  // namespace
}  // namespace sortie
