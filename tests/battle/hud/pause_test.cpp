/*
 * Checks what holds the battle and what lets it go on: the pause menu, slow motion and the offer
 * to continue after the mech is destroyed. The bench counts the frames that the battle has run,
 * and tests compare this count around a step to tell a held battle from a moving one. The flags in
 * game.global show the states in between.
 */
#include <gtest/gtest.h>

#include "core/window.h"
#include "hud_bench.h"

namespace sortie {
namespace {

void open_menu(HudBench& game) {
  game.tap("ui_pause_menu.btn_pause");
  // Opening takes three frames after the tap. A failed ASSERT ends only this function, and the
  // calling test goes on.
  ASSERT_EQ(game.wait_for("ui_pause_menu", window_frame::open), 3);
}

TEST(PauseMenu, HoldsTheBattleUntilResumeEvenAcrossLeavingTheApp) {
  HudBench game;
  open_menu(game);
  const int frames_run = game.frames_run;
  game.stage.deactivate();
  game.stage.activate();
  game.tick(10);

  game.tap("ui_pause_menu.btn_resume");
  EXPECT_EQ(game.global.game_pause, Pause::resuming);
  // Resuming spends one more frame in which nothing runs. The battle moves in the second, before
  // the menu has finished closing.
  game.tick();
  EXPECT_EQ(game.frames_run, frames_run);
  game.tick();
  EXPECT_EQ(game.frames_run, frames_run + 1);
  EXPECT_GT(game.wait_for("ui_pause_menu", window_frame::closed), 0);
}

TEST(PauseMenu, ShowsTheMissionAndItsDropsWhileItIsStillOpening) {
  HudBench game;
  game.global.mission_id_now = 5;
  game.tap("ui_pause_menu.btn_pause");
  // One frame is fewer than the three that opening takes, so the contents must be in place before
  // the menu is fully open.
  game.tick();
  const Clip& info = game.hud.child("ui_pause_menu.missioninfo");
  EXPECT_EQ(info.current_frame(), 5);
  EXPECT_EQ(info.child("text_missioninfo").current_frame(), 5);
  EXPECT_EQ(info.child("ui_dropitems.icon_drop5").current_frame(), 2);
  EXPECT_EQ(info.child("ui_dropitems.icon_drop5").alpha, 1);
  EXPECT_EQ(info.child("ui_dropitems.icon_drop6").alpha, 0);
}

TEST(PauseMenu, TheRetireQuestionBlocksTheOtherButtonsAndOnlyYesEndsTheBattle) {
  HudBench game;
  open_menu(game);
  game.tap("ui_pause_menu.btn_lightmode");
  EXPECT_EQ(game.frame_of("ui_pause_menu.txt_lightmode"), 2);

  for (const std::string answer : {"btn_no", "btn_yes"}) {
    // In the second round this shows that the answer No did not end the battle.
    EXPECT_FALSE(game.global.battle_end);
    game.tap("ui_pause_menu.btn_return");
    game.tap("ui_pause_menu.btn_lightmode");
    game.tap("ui_pause_menu.btn_resume");
    game.tap("ui_pause_menu.retire_decision." + answer);
    game.tick(5);
  }
  EXPECT_TRUE(game.global.light_flg);
  EXPECT_EQ(game.global.game_pause, Pause::paused);
  EXPECT_TRUE(game.global.battle_end);
  EXPECT_EQ(game.global.mission_clear_flg, Outcome::failed);
}

TEST(SlowMotion, RunsOneFrameInThreeAndThenCannotBeHeldUp) {
  HudBench game;
  game.global.game_slow = Slow::on;
  game.tap("ui_pause_menu.btn_pause");
  game.tick(28);
  // The tap took 2 frames, so 30 have passed and a third of them ran: the pause button did not
  // hold them.
  EXPECT_EQ(game.frames_run, 10);

  game.global.game_slow = Slow::ended;
  game.stage.deactivate();
  game.tick(12);
  // At one frame in three only 4 of these 12 would have run. Ten did, so nearly full speed is back
  // even on a deactivated stage.
  EXPECT_EQ(game.frames_run, 20);
}

class ContinueOffer : public testing::Test {
 protected:
  void destroy_mech() {
    game.tick(3);  // The bridge says whether there is a video.
    game.global.p_life = -30;
    game.tick();
  }

  void watch_video(bool to_its_reward) {
    game.wait_for("ui_continue", window_frame::open);
    game.tap("ui_continue.btn_yes");
    game.tick();
    ASSERT_TRUE(game.ads.video_showing);
    game.ads.end_video(to_its_reward);
  }

  // The battle moves again, and has not while the offer was open.
  void expect_resumption() {
    // Must be read while the offer is still open. The single frame counted at the end then shows
    // that nothing ran until it had closed.
    const int frames_run = game.frames_run;
    EXPECT_GT(game.wait_for("ui_continue", window_frame::closed), 0);
    EXPECT_EQ(game.global.continue_flg, Continue::none);
    game.tick(2);
    EXPECT_EQ(game.frames_run, frames_run + 1);
  }

  bool offered() { return game.wait_for("ui_continue", window_frame::open, 20) >= 0; }

  HudBench game{amr_01, {.ads = true}};
};

TEST_F(ContinueOffer, AWatchedVideoRefillsTheMechOnce) {
  destroy_mech();
  EXPECT_EQ(game.global.game_pause, Pause::paused);
  EXPECT_EQ(game.frame_of("ui_vital.life_barrier.life"), 1);
  watch_video(true);
  expect_resumption();
  EXPECT_EQ(game.global.p_life, game.global.p_life_max);
  EXPECT_EQ(game.global.p_shield, game.global.p_shield_max);

  // Even a rewarded video leaves no second offer in the same battle.
  destroy_mech();
  EXPECT_FALSE(offered());
}

TEST_F(ContinueOffer, AVideoClosedEarlySpendsTheOffer) {
  destroy_mech();
  watch_video(false);
  expect_resumption();
  // The life was -30 and is now held at 0. That must not bring the offer back.
  EXPECT_EQ(game.global.p_life, 0);
  EXPECT_FALSE(offered());
}

TEST_F(ContinueOffer, NoStillClosesItWhenTheVideoNeverAnswers) {
  destroy_mech();
  ASSERT_TRUE(offered());
  // The second yes must not ask for another video, and no must still work while the first is
  // unanswered.
  game.tap("ui_continue.btn_yes");
  game.tap("ui_continue.btn_yes");
  game.tap("ui_continue.btn_no");
  expect_resumption();
  EXPECT_EQ(std::count(game.ads.calls.begin(), game.ads.calls.end(), "show video"), 1);
  EXPECT_EQ(game.global.p_life, 0);
}

TEST_F(ContinueOffer, NeedsAVideoAtTheStartOfTheBattle) {
  // The stock has to go before destroy_mech, whose first three frames settle whether there is a
  // video. One that is loaded later comes too late.
  game.ads.has_stock = false;
  destroy_mech();
  game.ads.video_loaded = true;
  EXPECT_FALSE(offered());
  EXPECT_EQ(game.global.game_pause, Pause::running);
}

}  // namespace
}  // namespace sortie
