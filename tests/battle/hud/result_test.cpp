/*
 * Drives the screen that follows a battle, from its first page with reward and rank to the choice
 * between going back and trying again. ResultGame puts an outcome into the record and jumps
 * straight to this step. A test then taps its way through the pages and checks what was paid, what
 * was saved and which step comes next.
 */
#include "battle/hud/result.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sortie {
namespace {

constexpr Point anywhere = {300, 20};

// A game whose battle has just ended. Nothing of the screen has run yet.
class ResultGame : public TestGame {
 public:
  ResultGame(int mission, Outcome outcome, int score = 0, int frames_taken = 0) {
    // Reading the save comes first, so that it cannot replace the values set after it.
    global.save_read();
    global.get_cp = 0;
    global.mission_id_now = mission;
    global.mission_clear_flg = outcome;
    global.result_score = score;
    global.result_cleartime = frames_taken;
    sequence().goto_and_play(seq_result);
  }

  Clip& part(std::string_view path) const { return sequence().mission_result->child(path); }

  void turn_page() {
    // The entrance must be over, or the tap would only skip it. The second wait does the same for
    // the next page.
    tick(60);
    tap(anywhere);
    tick(60);
  }

  void answer_retry(const std::string& button) {
    tap(part("main.btn_retry"));
    tick(3);
    tap(part("ui_retry." + button));
  }

  bool reaches(Step goal) {
    return tick_until([&] { return step() == goal; }, 30) >= 0;
  }
};

// With a limit of 4500 frames, 600 taken leave exactly 130 seconds and a bonus of 10000; with the
// score of 1 that passes the border and gives rank 5. One frame more lowers the bonus to 7000, and
// 3000 + 7000 = 10000 still lies within rank 4. A failure earns its score without a bonus and has
// the lowest rank, however high the score.
TEST(ResultScreen, RanksAndPaysByTimeLeftAndScore) {
  // The first mission: bonuses at 130, 90 and 50 of 150 seconds, borders up to 6000 and 10000.
  const struct {
    Outcome outcome;
    int score, frames_taken, reward, rank;
  } cases[] = {
      {Outcome::cleared, 1, 600, 10001, 5},    {Outcome::cleared, 3000, 601, 10000, 4},
      {Outcome::cleared, 0, 3000, 6000, 3},    {Outcome::cleared, 0, 3001, 5500, 3},
      {Outcome::failed, 12000, 100, 12000, 1}, {Outcome::failed, 0, 4500, 0, 1},
  };
  for (const auto& each : cases) {
    ResultGame game(1, each.outcome, each.score, each.frames_taken);
    game.tick(60);
    EXPECT_EQ(game.part("main").text("num_reward.nums").value(), std::to_string(each.reward));
    EXPECT_EQ(game.part("main.logo_resultrank").current_frame(), each.rank) << each.reward;
    game.turn_page();
    game.tap(game.part("main.btn_back"));
    EXPECT_TRUE(game.reaches(seq_hangar));
    EXPECT_EQ(game.global.get_cp, each.reward);
  }
}

TEST(ResultScreen, CreditsAndMaterialsStopAtTheirLimits) {
  ResultGame game(1, Outcome::cleared);
  // Set after the constructor, which clears the credits. Turning the page brings each material
  // into the range from 0 to 99, so 120 becomes 99 and -3 becomes 0.
  game.global.get_cp = most_credits - 1;
  game.global.get_matels = {0, 120, -3, 98};
  game.turn_page();
  EXPECT_EQ(game.global.get_cp, most_credits);
  EXPECT_EQ(game.global.get_matels, (PerId{0, 99, 0, 98}));
}

TEST(ResultScreen, AnEarlyTapOnlySkipsTheEntrance) {
  ResultGame game(1, Outcome::cleared);
  game.tap(anywhere);
  game.tick(5);
  EXPECT_EQ(game.global.get_cp, 0);
  game.tap(anywhere);
  game.tick(2);
  EXPECT_GT(game.global.get_cp, 0);

  // The second page has an entrance too, so the first tap on its button only skips that and the
  // next one leaves.
  game.tap(game.part("main.btn_back"));
  EXPECT_FALSE(game.reaches(seq_hangar));
  game.tap(game.part("main.btn_back"));
  EXPECT_TRUE(game.reaches(seq_hangar));
}

TEST(ResultScreen, ListsThePickUpsByIdAndForgetsThemForTheRetry) {
  ResultGame game(3, Outcome::failed);
  game.global.temp_get_matels[9] = 1;
  game.global.temp_get_matels[5] = 12;
  game.turn_page();
  std::string listed;
  for (const auto& icon : game.part("main").children()) {
    if (icon->class_name() != "icon_missionresult_getitem") continue;
    listed += icon->text("main.main.nums").value() + " of " +
              std::to_string(icon->child("main.main.main").current_frame()) + " at " +
              std::to_string(static_cast<int>(icon->x)) + ";";
  }
  // The lower id takes the first place in the row, 5 at 120 and 9 at 190, although the icon of 9
  // comes earlier among the children.
  EXPECT_EQ(listed, "1 of 9 at 190;12 of 5 at 120;");

  game.answer_retry("btn_no");
  game.tap(game.part("main.btn_back"));  // Ignored until the window has closed.
  EXPECT_FALSE(game.reaches(seq_hangar));
  game.answer_retry("btn_yes");
  EXPECT_TRUE(game.reaches(seq_battle));
  EXPECT_EQ(game.global.mission_id_now, 3);
  EXPECT_EQ(game.global.temp_get_matels, PerId{});
}

TEST(ResultScreen, FourBacksInTenAskForAnInterstitialAndNoRetryDoes) {
  const struct {
    double draw;
    bool retry;
    Request request;
  } cases[] = {
      {0.39, false, Request::asked}, {0.4, false, Request::idle}, {0, true, Request::idle}};
  // The draw must lie below 0.4: 0.39 asks and 0.4 itself does not. A retry does not ask even with
  // a draw of 0.
  for (const auto& each : cases) {
    ResultGame game(1, Outcome::cleared);
    game.random.always = each.draw;
    game.turn_page();
    each.retry ? game.answer_retry("btn_yes") : game.tap(game.part("main.btn_back"));
    game.tick(3);
    EXPECT_EQ(game.global.play_inters, each.request) << each.draw;
  }
}

TEST(ResultScreen, OnlyTheFirstClearOfTheLastMissionLeadsToTheEnding) {
  const struct {
    Outcome outcome;
    int seen_before;
    Step next;
  } cases[] = {{Outcome::cleared, 0, seq_ending},
               {Outcome::cleared, 1, seq_battle},
               {Outcome::failed, 0, seq_battle}};
  for (const auto& each : cases) {
    ResultGame game(mission_count, each.outcome);
    game.global.trial_clear_flg = each.seen_before;
    game.turn_page();
    game.answer_retry("btn_yes");
    EXPECT_TRUE(game.reaches(each.next));
    // Reading the save replaces the flag in memory, so the check below sees what was really
    // stored.
    game.global.save_read();
    EXPECT_EQ(game.global.trial_clear_flg, each.outcome == Outcome::cleared ? 1 : 0);
  }
}

}  // namespace
}  // namespace sortie
