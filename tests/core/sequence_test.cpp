/*
 * Checks the order of the game's steps, from logo through title, hangar, battle and result to the
 * ending, and what each change of step saves or resets. The tests either tap the way a player
 * would or move the sequence by hand with advance_sequence and goto_and_play. Many then count the
 * frames until the next step with frames_until, so a change in a screen's timing shows up here.
 */
#include <gmock/gmock.h>

#include "core/window.h"
#include "support/test_game.h"

namespace sortie {
namespace {

using testing::ElementsAre;

void reach_title(TestGame& game) {
  ASSERT_GE(game.tick_until([&] { return game.step() == seq_title; }), 0);
  game.tick();
}

// Gives the number of ticks it took, or -1 if the step does not come.
int frames_until(TestGame& game, Step step) {
  return game.tick_until([&] { return game.step() == step; });
}

TEST(Sequence, ANewPlayerGetsFromTheLogoPastTheTitle) {
  TestGame game;
  EXPECT_EQ(frames_until(game, seq_logo), 1);
  game.tap({300, 150});
  EXPECT_EQ(frames_until(game, seq_title), 68) << "the logo lasts 70 frames, tapped or not";
  EXPECT_EQ(game.sound.music(), "mu_title01");
  game.tap({300, 150});
  EXPECT_EQ(frames_until(game, seq_hangar), 2);
  EXPECT_EQ(game.global.menu_id, menu_id_tutorial);
  EXPECT_FALSE(game.sound.started.front().playing);
  EXPECT_EQ(game.stage.quality, Quality::low);
}

TEST(Sequence, TheTitleDeletesTheProgressOnlyOnYes) {
  TestGame game;
  reach_title(game);
  game.global.cleared_mission[1] = 1;
  game.global.unlock_mission();
  game.global.save_write();
  Clip& window = game.screen().child("ui_window_delete_save");
  // No comes first, so the check of the stored text in the second round also proves that no left
  // the progress alone.
  for (const char* answer : {"btn_no", "btn_yes"}) {
    game.tap(window);
    game.tap({20, 20});  // Must not start the game while the window opens.
    game.tick(5);
    ASSERT_EQ(window.current_frame(), window_frame::open);
    EXPECT_THAT(game.storage.texts[save_store_name],
                testing::HasSubstr("cleared_mission = [0, 1,"));
    game.tap(window.child(answer));
    game.tick(5);
  }
  EXPECT_EQ(game.step(), seq_logo);
  // Going away and coming back resumes a tune that was interrupted. The title's tune was stopped
  // for good, so it must stay silent.
  game.stage.deactivate();
  game.stage.activate();
  EXPECT_EQ(game.sound.music(), "");
  reach_title(game);
  EXPECT_TRUE(game.global == fresh_progress());
  EXPECT_EQ(game.global.unlocked_mission[2], 0);
}

TEST(Sequence, AClearIsSavedAndLeadsToARetryOrTheHangar) {
  for (const bool retry : {true, false}) {
    TestGame game;
    game.enter_battle(3);
    game.global.mission_clear_flg = Outcome::cleared;
    // Any value but 0, to show that leaving the result resets it.
    game.global.p_dmg = 40;
    game.sequence().advance_sequence();
    game.tick();
    ASSERT_EQ(game.step(), seq_result);
    const testing::Matcher<std::string> cleared =
        testing::HasSubstr("cleared_mission = [0, 0, 0, 1,");
    EXPECT_THAT(game.storage.texts[save_store_name], testing::Not(cleared))
        << "marked after the battle's own write";
    EXPECT_EQ(game.global.banner_flg, Banner::asked);
    game.global.retry_flg = retry;
    game.sequence().advance_sequence();
    EXPECT_THAT(game.storage.texts[save_store_name], cleared);
    EXPECT_EQ(game.global.banner_flg, Banner::remove);
    EXPECT_EQ(frames_until(game, retry ? seq_battle : seq_hangar), 9);
    EXPECT_EQ(game.global.mission_id_now, retry ? 3 : 0);
    // Mission 4 opens on the way to the hangar. After a retry the clear of mission 3 is already
    // saved, but the unlocking has not been done yet.
    EXPECT_EQ(game.global.unlocked_mission[4], retry ? 0 : 1);
    EXPECT_EQ(game.global.p_dmg, 0);
  }
}

TEST(Sequence, TheEndingIgnoresTapsForAHundredFrames) {
  // One frame decides it: after 98 ticks the tap is lost and the hangar never comes, after 99 it
  // counts and the hangar follows 8 frames later.
  for (const int wait : {98, 99}) {
    TestGame game;
    game.sequence().goto_and_play(seq_ending);
    game.tick(wait);
    game.tap({300, 150});
    EXPECT_EQ(frames_until(game, seq_hangar), wait == 99 ? 8 : -1);
  }
}

TEST(Sequence, TheTapToContinueClipEndsTheStepItStandsOn) {
  TestGame game;
  game.tick();
  game.tap(game.screen().add_child("ui_pr_web"));
  EXPECT_EQ(game.step(), seq_logo_done);
}

TEST(Progression, MaterialsListTheMissionsOfAllSixSlots) {
  const TestGame game;
  // Each material has six places, filled with mission numbers in rising order and padded with 0
  // for no mission. Material 4 drops in four missions and so ends in two zeros.
  EXPECT_THAT(game.global.drop_mission[1], ElementsAre(1, 4, 6, 10, 11, 12));
  EXPECT_THAT(game.global.drop_mission[4], ElementsAre(1, 2, 4, 8, 0, 0));
  EXPECT_THAT(game.global.drop_mission[15], ElementsAre(7, 10, 0, 0, 0, 0));
}

}  // namespace
}  // namespace sortie
