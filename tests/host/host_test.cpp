/*
 * Checks frame pacing, the passing of pointer input and ads from the host to the game, and the
 * checking of ad units. The frame clock tests feed in made-up times in seconds, while the hosted
 * tests send events to a real game host over fake services and advance it by ticks. Input takes
 * effect on later ticks, so each test ticks before it reads the game's shared state.
 */
#include <gtest/gtest.h>

#include "core/sequence.h"
#include "host/common/frame_clock.h"
#include "host/common/game_host.h"
#include "support/test_game.h"

namespace sortie {
namespace {

const AdUnits good_units = {"local-1234567890123456/0000000001",
                            "local-1234567890123456/0000000002",
                            "local-1234567890123456/0000000003"};

TEST(FrameClock, GivesThirtyFramesASecondAtAnyRefreshRate) {
  // Ten seconds at 30 frames a second, counting both the first and last refresh, give 10 * 30 + 1
  // = 301 frames. At 20 hertz there are only 201 refreshes, so some must yield more than one
  // frame.
  for (const int hertz : {20, 30, 60, 75, 144}) {
    FrameClock clock(0);
    int frames = 0;
    for (int refresh = 0; refresh <= 10 * hertz; ++refresh) {
      frames += clock.frames_due(1.0 * refresh / hertz);
    }
    EXPECT_EQ(frames, 301) << hertz;
  }
}

TEST(FrameClock, DoesNotRaceThroughAStall) {
  FrameClock clock(0);
  // A minute would owe 1800 frames. Only 4 are given, and the 0 that follows shows that the rest
  // are dropped, not carried over.
  EXPECT_EQ(clock.frames_due(60), 4);
  EXPECT_EQ(clock.frames_due(60.01), 0);
}

struct Hosted : testing::Test {
  Hosted() { tick(3); }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) host.tick();
  }

  // The services come before the host that is built from them, and the host before the reference
  // into its game: members are initialized in this order.
  FakeSound sound;
  MemoryStorage storage;
  MemoryLog log;
  GameHost host{IRON_SORTIE_ASSETS, sound, storage, log, good_units};
  CTRL_PR& global = host.game().global;
};

TEST_F(Hosted, TapsAndFlicksBetweenTwoFramesAreNotLost) {
  host.press({100, 50});
  host.release();
  // A move with the pointer up must not join the two gestures: the second starts at 200 and goes
  // 40 to the right, a dash of its own.
  host.move({400, 200});
  host.press({200, 80});
  host.move({240, 80});
  host.release();
  tick(2);
  EXPECT_EQ(global.ctrl_touch, Direction::tap);
  EXPECT_EQ(global.tap_point(), (Point{100, 50}));
  tick(2);
  EXPECT_EQ(global.ctrl_touch, Direction::dash_right);
}

TEST_F(Hosted, LosingFocusPausesAndReleasesThePointer) {
  host.press({100, 50});
  tick(10);
  host.set_active(false);
  tick();
  EXPECT_FALSE(global.touch_flg);
  EXPECT_EQ(global.game_pause, Pause::paused);
}

TEST_F(Hosted, APressCutShortByLosingFocusTapsNothing) {
  const auto step = [&] { return global.main_sequence->current_frame(); };
  while (step() != seq_title) tick();
  tick();
  // With 0, the press and the loss of focus both arrive before any frame has seen the pointer
  // down.
  for (const int frames_down : {0, 1, 5}) {
    SCOPED_TRACE(testing::Message() << frames_down << " frames down");
    host.press({300, 150});
    tick(frames_down);
    host.set_active(false);
    host.release();  // Should the system still send it.
    for (int frame = 0; frame < 10; ++frame) {
      tick();
      EXPECT_NE(global.ctrl_touch, Direction::tap);
      EXPECT_FALSE(global.has_tap());
    }
    host.set_active(true);
    tick();
    EXPECT_EQ(step(), seq_title);
  }
  // The same press, now released with focus kept, does leave the title, so the checks above can't
  // pass merely because taps there do nothing.
  host.press({300, 150});
  host.release();
  tick(4);
  EXPECT_EQ(step(), seq_hangar) << "the title takes a tap";
}

TEST_F(Hosted, AnInterstitialSwallowsTheTapThatClosesIt) {
  global.inters_load_start = Request::asked;
  tick();
  global.play_inters = Request::asked;
  tick();
  // The first tap closes the ad and is kept from the game; the second, with no ad left, arrives.
  for (const bool reaches_game : {false, true}) {
    host.press({300, 150});
    host.release();
    tick(2);
    EXPECT_EQ(global.has_tap(), reaches_game);
  }
}

TEST_F(Hosted, AVideoRewardsOnlyWhenWatchedToItsEnd) {
  for (const bool closed_early : {false, true}) {
    global.movie_load_start = Request::asked;
    tick();
    global.play_movie = Request::asked;
    tick(100);
    host.set_active(false);
    // Ticks without focus don't bring the video to its end: it is still unfinished after these
    // 200, yet ends within 60 once focus is back.
    tick(200);
    host.set_active(true);
    EXPECT_EQ(global.movie_end, VideoEnd::none);
    host.press(closed_early ? Point{548, 36} : Point{300, 150});
    host.release();
    tick(60);
    EXPECT_EQ(global.movie_end, closed_early ? VideoEnd::unrewarded : VideoEnd::rewarded);
  }
}

TEST(AdUnits, AreAllSetWithOnePublisherOrAllEmpty) {
  EXPECT_FALSE(fault_in({}));
  EXPECT_FALSE(fault_in(good_units));
  // Each stands in for the third unit beside two good ones: missing, a digit short, a digit long,
  // another prefix, a letter among the digits, another publisher.
  for (const char* bad :
       {"", "local-1234567890123456/000000003", "local-1234567890123456/00000000033",
        "other-1234567890123456/0000000003", "local-123456789012345x/0000000003",
        "local-6543210987654321/0000000003"}) {
    EXPECT_TRUE(fault_in({good_units.app, good_units.rewarded_video, bad})) << bad;
  }
}

}  // namespace
}  // namespace sortie
