/*
 * Checks how music survives the game going to the background, and how requests for ads pass
 * between global and the ad service. The music tests ask for tunes through global, switch the
 * stage off and on, and look at the list of started tunes, whose last entry is the latest. The ad
 * tests set a request flag, tick so that the bridge sees it, and compare the flags and the calls
 * that the service recorded.
 */
#include <gmock/gmock.h>

#include "support/test_game.h"

namespace sortie {
namespace {

using testing::ElementsAre;

TEST(Music, ResumesWhereItWasLeftAndOnlyARepeatingTuneStartsOver) {
  for (const bool repeats : {true, false}) {
    TestGame game;
    repeats ? game.global.ctlr_bgm("mu_vntr01") : game.global.ctlr_bgm_1shot("mu_vntr01");
    game.tick();
    game.sound.started.back().position_ms = 1234.9;
    game.stage.deactivate();
    // A second deactivation finds the tune already stopped and must not lose the position that the
    // first one noted.
    game.stage.deactivate();
    EXPECT_EQ(game.sound.music(), "");
    game.stage.activate();
    EXPECT_EQ(game.global.game_pause, Pause::resuming);
    // The position is cut to whole milliseconds, from 1234.9 to 1234.
    EXPECT_EQ(game.sound.started.back().position_ms, 1234);
    // Two passes, because a repeating tune has to start over every time it ends and not just once
    // after the return.
    for (int pass = 0; pass < 2; ++pass) {
      game.tick();
      game.sound.finish();
      EXPECT_EQ(game.sound.music(), repeats ? "mu_vntr01" : "");
    }
    // A repeat is a new start from 0. The one-shot tune is not started again, so the last entry is
    // still the one resumed at 1234.
    EXPECT_EQ(game.sound.started.back().position_ms, repeats ? 0 : 1234);
  }
}

TEST(Music, StaysSilentOnceStoppedAndCanBeStoppedBeforeAnyTune) {
  TestGame game;
  game.global.ctlr_bgm(mu_stop);
  game.stage.deactivate();
  game.stage.activate();
  game.global.ctlr_bgm("mu_inter01");
  game.global.ctlr_bgm(mu_stop);
  game.stage.deactivate();
  game.stage.activate();
  // Only mu_inter01 was ever started: neither return to the game brought back a stopped tune.
  EXPECT_EQ(game.sound.started.size(), 1U);
  EXPECT_EQ(game.sound.music(), "");
}

TEST(Music, ATuneThatFallsDueWhileTheGameIsAwayWaitsForItsReturn) {
  TestGame game;
  game.tick();
  game.stage.deactivate();
  ASSERT_GE(game.tick_until([&] { return game.step() == seq_title; }), 0);
  EXPECT_EQ(game.sound.music(), "") << "the title came up while the player was away";
  game.stage.activate();
  EXPECT_EQ(game.sound.music(), "mu_title01");
  EXPECT_EQ(game.sound.started.back().position_ms, 0);
  game.tick();
  game.sound.finish();
  game.tick();
  EXPECT_EQ(game.sound.music(), "") << "it still plays only once";

  // A position other than 0, so that the new tune would give itself away if it took over the old
  // one's place.
  game.sound.started.back().position_ms = 2000;  // Where the title's tune ended.
  game.stage.deactivate();
  game.global.ctlr_bgm("mu_inter01");
  // Going away again while the new tune is still waiting must neither start it nor drop it.
  game.stage.deactivate();
  EXPECT_EQ(game.sound.music(), "");
  game.stage.activate();
  EXPECT_EQ(game.sound.started.back().position_ms, 0) << "the hangar's tune starts from its top";
  game.tick();
  game.sound.finish();
  EXPECT_EQ(game.sound.music(), "mu_inter01") << "a repeating tune starts over";

  game.stage.deactivate();
  // Of several requests made while the game is away, the last one counts, here a stop.
  game.global.ctlr_bgm(mu_stop);
  game.global.ctlr_bgm("mu_vntr01");
  game.global.ctlr_bgm(mu_stop);
  game.stage.activate();
  EXPECT_EQ(game.sound.music(), "");
}

TEST(AdBridge, LeavesRequestsUnansweredWithoutAService) {
  TestGame game;
  game.sequence().init_before_game();
  game.global.is_video_ready = VideoReady::asked;
  game.tick(3);
  EXPECT_EQ(game.global.is_video_ready, VideoReady::asked);
  EXPECT_THAT(game.ads.calls, testing::IsEmpty());
}

TEST(AdBridge, AVideosAnswerStandsUntilTheNextBattleIsPrepared) {
  TestGame game({.ads = true});
  // The second round starts with the first round's answer still standing, so it also shows that
  // init_before_game clears it. The app is initialized once for both rounds, while each round
  // loads its own video.
  for (const bool rewarded : {true, false}) {
    game.sequence().init_before_game();
    game.tick();
    EXPECT_EQ(game.global.movie_end, VideoEnd::none);
    game.global.is_video_ready = VideoReady::asked;
    game.global.play_movie = Request::asked;
    game.tick();
    EXPECT_EQ(game.global.is_video_ready, VideoReady::ready);
    game.ads.end_video(rewarded);
    game.tick();
    // Wiping the flag is not enough to lose the answer, as the bridge sets it again on the next
    // tick.
    game.global.movie_end = VideoEnd::none;
    game.tick();
    EXPECT_EQ(game.global.movie_end, rewarded ? VideoEnd::rewarded : VideoEnd::unrewarded);
  }
  EXPECT_THAT(game.ads.calls, ElementsAre("initialize app", "load video", "show video",
                                          "load video", "show video"));
}

TEST(AdBridge, LoadsAnInterstitialOnceAndShowsAndRemovesTheBanner) {
  TestGame game({.ads = true});
  for (const Banner request : {Banner::asked, Banner::remove}) {
    // Asked in both rounds, yet the list of calls below holds a single load.
    game.global.inters_load_start = Request::asked;
    game.global.banner_flg = request;
    game.tick();
    EXPECT_EQ(game.ads.banner_showing, request == Banner::asked);
  }
  game.global.play_inters = Request::asked;
  game.tick(3);
  EXPECT_THAT(game.ads.calls,
              ElementsAre("initialize app", "load interstitial", "show interstitial"));
}

}  // namespace
}  // namespace sortie
