/*
 * Plays the missions on a ProvingGround from the start call to the result screen. The
 * parameterised tests take each mission through its three ends: all waves destroyed, time run out
 * and given up. The others look at the timing around the start and the clear. A battle's end is
 * followed through mission_clear_flg, battle_end and the step of the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "proving_ground.h"

namespace sortie {
namespace {

// Destroys every wave as it comes, until the clear, and tells what happened: the number of enemies
// in each wave, "!" for a warning, and each change of music.
std::string fight(ProvingGround& game) {
  game.release_waves();
  std::string story, music;
  bool warning = false, wave = false;
  game.tick_until([&] {
    // std::exchange stores the new state and returns the old one, so the condition holds only in
    // the frame in which the warning begins.
    if (!std::exchange(warning, game.global.ui_warning_flg == Warning::boss) && warning) {
      story += "! ";
    }
    // The comparison reads the right-hand music after the exchange, so it sets the old name
    // against the new one.
    if (std::exchange(music, game.sound.music()) != music) {
      story += (music.empty() ? "hush" : music) + " ";
    }
    // A wave counts once, when its first enemy is seen alive. It has to be counted before kill_all
    // below, which ends it in the same frame.
    if (!std::exchange(wave, !game.lists().enemy.empty() && game.lists().enemy[0]->alive()) &&
        wave) {
      story += std::to_string(game.lists().enemy.size()) + " ";
    }
    game.kill_all();
    return game.global.mission_clear_flg == Outcome::cleared;
  });
  return story;
}

int frames_to_result(ProvingGround& game, int limit = 1000) {
  return game.tick_until([&] { return game.step() == seq_result; }, limit);
}

class EachMission : public testing::TestWithParam<int> {
 protected:
  ProvingGround game{GetParam()};

  void expect_result(Outcome outcome) {
    EXPECT_EQ(game.step(), seq_result);
    EXPECT_EQ(game.global.mission_clear_flg, outcome);
    EXPECT_EQ(game.global.cleared_mission[GetParam()], outcome == Outcome::cleared ? 1 : 0);
    EXPECT_EQ(game.sound.music(), "");
  }
};

TEST_P(EachMission, RunsThroughItsWavesToTheClear) {
  const char* stories[] = {
      "mu_vntr01 2 3 4 ",
      "mu_vntr02 3 4 1 ",
      "mu_vntr03 3 4 7 3 ! hush mu_boss01 1 ",
      "mu_vntr04 4 4 8 ",
      "mu_vntr05 3 6 9 ",
      "mu_vntr03 3 4 7 ! hush mu_boss01 1 ",
      "mu_vntr02 3 4 7 6 8 ! hush mu_boss01 6 ",
      "! mu_vntr05 1 4 1 ",
      "! mu_boss01 1 2 5 ",
      "! mu_boss01 2 2 5 ",
  };
  EXPECT_EQ(fight(game), stories[GetParam() - 1]);
  // The count, then a frame each to stop the loop, to tear down and to open the result screen.
  EXPECT_EQ(frames_to_result(game), 91 + 3);
  expect_result(Outcome::cleared);
}

TEST_P(EachMission, FailsWhenTimeRunsOut) {
  game.release_waves();
  const int limit = missions[GetParam()].mission_timelimit * frames_per_second;
  // The upper limit leaves 100 frames for the closing count. A result that never comes gives -1
  // and fails here too.
  EXPECT_GT(frames_to_result(game, limit + 100), limit);
  expect_result(Outcome::failed);
}

TEST_P(EachMission, CanBeGivenUp) {
  game.release_waves();
  game.tick_until([&] { return !game.lists().enemy.empty(); });
  const Clip& menu = game.manager().child("ui_main.ui_pause_menu");
  for (const char* button : {"btn_pause", "btn_return", "retire_decision.btn_yes"}) {
    // Six frames let the menu or the question finish opening before the next button is tapped.
    game.tick(6);
    game.tap(menu.child(button));
  }
  // Giving up skips the closing count, so only the three frames of the change of screen remain.
  EXPECT_EQ(frames_to_result(game), 3);
  expect_result(Outcome::failed);
}

// The end of the range is exclusive, hence the + 1.
INSTANTIATE_TEST_SUITE_P(Missions, EachMission, testing::Range(1, mission_count + 1));

TEST(Missions, TheFirstWaveWaitsForTheStartCall) {
  ProvingGround game;
  game.release_waves();
  EXPECT_EQ(game.tick_until([&] { return game.global.mission_start_flg == StartCall::asked; }), 7);
  game.tick_until([&] { return game.global.mission_start_flg == StartCall::ended; });
  EXPECT_EQ(game.tick_until([&] { return !game.lists().enemy.empty(); }), 2);
  EXPECT_EQ(game.global.mission_start_flg, StartCall::idle);
}

TEST(Missions, TheClearCountsOnInAPause) {
  ProvingGround game;
  fight(game);
  game.stage.deactivate();
  // The same 91 frames as in a running battle, here on a deactivated stage.
  EXPECT_EQ(game.tick_until([&] { return game.global.battle_end; }), 91);
}

TEST(Missions, AFailureAfterTheClearIsFinal) {
  ProvingGround game;
  fight(game);
  game.tick(80);
  game.global.mission_clear_flg = Outcome::failed;
  // 80 + 30 frames are more than the 91 after which a clear ends the battle. That it goes on shows
  // that the failure has stopped the clear's count.
  game.tick(30);
  EXPECT_FALSE(game.global.battle_end);
  EXPECT_EQ(game.global.mission_clear_flg, Outcome::failed);
}

}  // namespace
}  // namespace sortie
