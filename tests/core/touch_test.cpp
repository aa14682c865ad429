/*
 * Plays pointer input into a fresh TestGame and checks the touch state that the ticks leave in
 * game.global. A press, move or release is followed by a tick before its result is read, while
 * flick and tap are read at once. ctrl_touch carries a code for one frame, given either by a
 * release or by a drag in progress; the tap point comes only with a release.
 */
#include <gmock/gmock.h>

#include "support/test_game.h"

namespace sortie {
namespace {

TEST(Touch, AReleaseGivesTheDirectionOfTheWholeMovementForOneFrame) {
  // Movement from press to release, with y growing downwards. Sideways, 4 is still a tap and 4.5 a
  // direction; 16 is plain and 17 a dash. The diagonals are not symmetric: 12 up over 20 across is
  // up_right, but 16 down over 20 is still dash_right.
  const std::pair<Point, Direction> flicks[] = {
      {{0, 0}, Direction::tap},          {{4, 0}, Direction::tap},
      {{4.5, 0}, Direction::right},      {{16, 0}, Direction::right},
      {{20, 0}, Direction::dash_right},  {{20, -12}, Direction::up_right},
      {{20, 16}, Direction::dash_right}, {{20, 20}, Direction::down_right},
      {{0, 30}, Direction::down},        {{10, 20}, Direction::down},
      {{-20, 20}, Direction::down_left}, {{-10, 0}, Direction::left},
      {{-17, 0}, Direction::dash_left},  {{-20, -20}, Direction::up_left},
      {{-10, -20}, Direction::up},
  };
  for (const auto& [by, code] : flicks) {
    TestGame game;
    game.flick(by, {100, 100});
    EXPECT_EQ(game.global.ctrl_touch, code) << by.x << ", " << by.y;
    EXPECT_EQ(game.global.tap_point(), (Point{100 + by.x, 100 + by.y}));
    game.tick();
    EXPECT_EQ(game.global.ctrl_touch, Direction::none);
    EXPECT_FALSE(game.global.has_tap());
  }
}

TEST(Touch, APressTurnsLongInItsSixthFrame) {
  for (const int frames : {5, 6}) {
    TestGame game;
    game.press({50, 50});
    game.tick(frames);
    EXPECT_EQ(game.global.touch_long, frames == 6);
    game.release();
    game.tick();
    // Once the press has turned long, its release leaves no tap point.
    EXPECT_EQ(game.global.has_tap(), frames == 5);
    EXPECT_FALSE(game.global.touch_long);
  }
}

TEST(Touch, ADragPulsesEveryFifthFrameAndRemembersItsDirection) {
  TestGame game;
  game.press({500, 50});
  game.tick();
  std::vector<int> pulses;
  for (int frame = 1; frame <= 12; ++frame) {
    game.stage.move_pointer({500.0 - 20 * frame, 50});
    game.tick();
    if (game.global.ctrl_touch == Direction::dash_left) pulses.push_back(frame);
  }
  EXPECT_THAT(pulses, testing::ElementsAre(1, 6, 11));
  EXPECT_EQ(game.global.touch_x_dif2, -20);
  // The pointer rests in this frame, so the direction can only be a remembered one.
  game.tick();
  EXPECT_EQ(game.global.ctrl_drag, Direction::left);
  game.release();
  game.tick();
  EXPECT_EQ(game.global.ctrl_drag, Direction::none);
}

TEST(Touch, AReleaseRightAfterADragCodeGivesOnlyTheTapPoint) {
  TestGame game;
  game.press({50, 50});
  game.tick();
  game.stage.move_pointer({50, 20});
  game.tick();
  EXPECT_EQ(game.global.ctrl_touch, Direction::up);
  game.release();
  game.tick();
  EXPECT_EQ(game.global.ctrl_touch, Direction::none);
  EXPECT_TRUE(game.global.has_tap());
}

TEST(Touch, ACancelledPressGivesNeitherTheTapPointNorAReleaseCode) {
  for (const double step : {0.0, 3.0}) {  // Held still, or moved too slowly for a drag code.
    for (const bool cancelled : {false, true}) {
      SCOPED_TRACE(testing::Message() << step << (cancelled ? " cancelled" : " released"));
      TestGame game;
      game.press({100, 100});
      for (int frame = 1; frame <= 4; ++frame) {
        game.tick();
        // Moving after the tick leaves the fourth step to be seen together with the release: 4 * 3
        // = 12 in all, beyond a tap but short of a dash.
        game.stage.move_pointer({100 + step * frame, 100});
      }
      cancelled ? game.stage.cancel_press() : game.release();
      game.tick();
      const Direction code = step > 0 ? Direction::right : Direction::tap;
      EXPECT_EQ(game.global.ctrl_touch, cancelled ? Direction::none : code);
      EXPECT_EQ(game.global.has_tap(), !cancelled);
      EXPECT_FALSE(game.global.touch_flg);

      game.tap({200, 200});  // The next press is read as ever.
      EXPECT_EQ(game.global.ctrl_touch, Direction::tap);
      EXPECT_EQ(game.global.tap_point(), (Point{200, 200}));
    }
  }
}

}  // namespace
}  // namespace sortie
