// The whole game, played from no save to the ending through the pointer alone.
// CAMPAIGN_SEEDS=20 plays that many campaigns and so measures each mission's clear rate.
#include <gmock/gmock.h>

#include <cstdio>

#include "support/autopilot.h"
#include "support/environment.h"
#include "support/hangar_driver.h"

namespace sortie {
namespace {

// The first battle counts as a try, so a mission allows two retries.
constexpr int tries_per_mission = 3;

// What to take into a mission, of the things that are on offer by then.
struct Loadout {
  int armor;
  int wep1;
  int wep2;
};

// Indexed by mission number. Missions count from 1, so entry 0 is a filler, and entry 1 is never
// put on, because play_through skips outfit for the first mission.
constexpr std::array<Loadout, mission_count + 1> loadouts = {{
    {},
    {amr_01, pwep_none, pwep_mg01},  // Just what a new player has.
    {amr_01, pwep_mg03, pwep_mg01},
    {amr_01, pwep_mg03, pwep_sr01},
    {amr_03, pwep_mg03, pwep_bz01},
    {amr_04, pwep_mg03, pwep_mg03},
    {amr_04, pwep_gg02, pwep_bz03},
    {amr_05, pwep_gg02, pwep_mg03},
    {amr_04, pwep_gg02, pwep_cn02},
    {amr_04, pwep_gg01, pwep_cn02},
    {amr_04, pwep_rg01, pwep_cn02},
}};

// One mission's results, added up over every seed that is played.
struct Tally {
  int battles = 0;
  int clears = 0;
  int frames = 0;  // Of the clears.
};

// Plays one game by screens. Methods that use ASSERT or FAIL return only from themselves on
// failure, so the caller has to wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class Campaign {
 public:
  explicit Campaign(const TestSetup& setup) : game(setup) {}

  void pass_title() {
    wait_for(seq_title);
    game.tick(30);
    game.tap({300, 150});
    wait_for(seq_hangar);
  }

  // Buys only what the player does not own yet. Upgrades and parameters are raised until the
  // hangar refuses, and they come before the weapons.
  void outfit(const Loadout& loadout) {
    ASSERT_TRUE(global.get_armor[loadout.armor] == 1 || hangar_.buy_armor(loadout.armor));
    hangar_.equip_armor(loadout.armor);
    while (hangar_.upgrade()) {
    }
    for (int parameter = 0; parameter < parameter_count; ++parameter) {
      while (hangar_.raise(static_cast<Parameter>(parameter))) {
      }
    }
    // Arm 2 is emptied first, so that arm 1's new weapon is never fitted alongside arm 2's old
    // one.
    ASSERT_TRUE(hangar_.equip_weapon(2, pwep_none));
    for (const auto& [arm, weapon] : {std::pair{1, loadout.wep1}, {2, loadout.wep2}}) {
      ASSERT_TRUE(global.get_wep_a[weapon] == 1 || hangar_.buy_weapon(weapon)) << weapon;
      ASSERT_TRUE(hangar_.equip_weapon(arm, weapon)) << weapon;
    }
  }

  // Picks the mission on the map once; later tries come from the result screen's retry. A loss
  // followed by a win adds two battles, one clear and only the winning battle's frames. A loss on
  // the last try still presses retry before the test fails.
  void clear(int mission, Tally& tally) {
    ASSERT_TRUE(hangar_.start_mission(mission));
    for (int attempt = 0; attempt < tries_per_mission; ++attempt) {
      const bool cleared = Autopilot(game).fight() == Outcome::cleared;
      ++tally.battles;
      tally.clears += cleared ? 1 : 0;
      tally.frames += cleared ? global.result_cleartime : 0;
      leave_result(!cleared);
      if (cleared) return;
    }
    FAIL() << "mission " << mission << " was not cleared";
  }

  // tick_until gives a negative number when the step does not come. Throwing ends the whole test
  // from any depth, which a fatal assertion in a helper would not do.
  void wait_for(Step step) {
    if (game.tick_until([&] { return game.step() == step; }) < 0) {
      throw std::runtime_error("step " + std::to_string(step) + " never came");
    }
  }

  // Must stay declared before global and hangar_, which are bound to it as they are constructed,
  // in the order of declaration.
  TestGame game;
  const CTRL_PR& global = game.global;

 private:
  // The first press finishes the result page, as its buttons take no tap before that. Retry then
  // opens a question that needs a yes, while back leaves at once.
  void leave_result(bool retry) {
    wait_for(seq_result);
    press("main");
    press(retry ? "main.btn_retry" : "main.btn_back");
    if (retry) press("ui_retry.btn_yes");
  }

  void press(const char* path) {
    game.tick(60);  // The time that it takes to read a page.
    game.tap(game.screen().child(path));
  }

  HangarDriver hangar_{game};
};

void play_through(std::uint64_t seed, std::array<Tally, mission_count + 1>& tallies) {
  Campaign campaign({.seed = seed});
  campaign.pass_title();
  for (int mission = 1; mission <= mission_count; ++mission) {
    campaign.wait_for(seq_hangar);
    if (mission > 1) {
      ASSERT_NO_FATAL_FAILURE(campaign.outfit(loadouts[mission]));
    }
    ASSERT_NO_FATAL_FAILURE(campaign.clear(mission, tallies[mission]));
  }
  campaign.wait_for(seq_ending);
  // The ending ignores taps for its first hundred frames.
  campaign.game.tick(120);
  campaign.game.tap({300, 150});
  campaign.wait_for(seq_hangar);

  // Takes over nothing but the storage, so whatever matches the finished campaign below must have
  // come through the saved record.
  Campaign restarted({.storage = campaign.game.storage});
  restarted.pass_title();
  const Progress& kept = restarted.global;
  EXPECT_EQ(std::count(kept.cleared_mission.begin(), kept.cleared_mission.end(), 1), mission_count);
  EXPECT_EQ(kept.trial_clear_flg, 1);
  EXPECT_TRUE(kept == campaign.global);
  EXPECT_THAT(restarted.game.log.warnings, testing::IsEmpty());
}

TEST(WholeGame, CanBeWonFromNoSaveAndIsRemembered) {
  std::array<Tally, mission_count + 1> tallies{};
  for (long seed = 1; seed <= number_from_environment("CAMPAIGN_SEEDS", 1); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // A fatal failure in one seed returns from play_through only, so the remaining seeds are still
    // played and the table is still printed.
    play_through(seed, tallies);
  }
  for (int mission = 1; mission <= mission_count; ++mission) {
    // The frames cover clears alone, so they are divided by the clears. The max keeps a mission
    // without a clear from dividing by zero and prints 0 s for it.
    const auto& [battles, clears, frames] = tallies[mission];
    std::printf("mission %2d: %d of %d battles cleared, in %d s on average\n", mission, clears,
                battles, frames / frames_per_second / std::max(clears, 1));
  }
}

}  // namespace
}  // namespace sortie
