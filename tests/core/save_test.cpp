/*
 * Checks how the saved record of progress is written, read, mended and set aside. Most tests take
 * the text from played_record, swap a line with with_line, and start a game on the result through
 * storing. Starting the game already inspects the stored text, while save_read is what brings its
 * values into global. The outcome is then read from three places: the stored text, the copies set
 * aside in kept, and the warnings in the log.
 */
#include <gmock/gmock.h>

#include "support/hangar_driver.h"

namespace sortie {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The text of a record with some progress in it.
std::string played_record() {
  TestGame game;
  // Needed before the write below, because progress is written only while it is loaded.
  game.global.save_read();
  game.global.get_cp = 1234;
  game.global.cleared_mission[1] = 1;
  game.global.save_write();
  return game.storage.texts[save_store_name];
}

// Replaces the whole line of a key but not its line break, so the new text may itself hold several
// lines. The search includes the break before the key and the " = " after it, so that a key which
// is part of a longer one does not match. When it finds nothing, npos + 1 wraps to 0 and the first
// line is replaced, so the key must be one that the record has.
std::string with_line(std::string record, const std::string& key, const std::string& line) {
  const size_t start = record.find("\n" + key + " = ") + 1;
  return record.replace(start, record.find('\n', start) - start, line);
}

TestSetup storing(const std::string& text) {
  TestSetup setup;
  setup.storage.texts[save_store_name] = text;
  return setup;
}

TEST(Save, ANewPlayerGetsAFreshRecordOfTwentyEightKeys) {
  TestGame game;
  const std::string text = game.storage.texts[save_store_name];
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);
  EXPECT_THAT(text,
              testing::AllOf(HasSubstr("data_ver = 20170905\n"), HasSubstr("get_cp = 99999999\n")));
  EXPECT_EQ(game.global.get_cp, 0) << "the record is only read at the title";
  game.global.save_read();
  EXPECT_TRUE(game.global == fresh_progress());
  EXPECT_THAT(game.log.warnings, IsEmpty());
}

TEST(Save, WhatIsNotUnderstoodIsKeptAsideBeforeAFreshRecordIsWritten) {
  for (const std::string& text :
       {with_line(played_record(), "data_ver", "data_ver = 20170906"),
        with_line(played_record(), "data_ver", "data_ver = 'new'"),
        with_line(played_record(), "data_ver", ""), std::string("\x01 = = ["), std::string()}) {
    TestGame game(storing(text));
    // Checked before save_read, since the text must be set aside as soon as the game starts.
    EXPECT_THAT(game.storage.kept, ElementsAre(text));
    EXPECT_THAT(game.log.warnings, ElementsAre(HasSubstr("kept as")));
    game.global.save_read();
    EXPECT_TRUE(game.global == fresh_progress());
  }
}

TEST(Save, ARecordThatIsOlderOrCannotBeKeptAsideIsNeverTouched) {
  // An older version, a newer one, and the current one with a key too many, which is slipped in by
  // giving with_line two lines.
  for (const char* line :
       {"data_ver = 20170904", "data_ver = 20170906", "data_ver = 20170905\nextra = 1"}) {
    TestSetup setup = storing(with_line(played_record(), "data_ver", line));
    setup.storage.keeping_fails = true;
    TestGame game(setup);
    game.global.save_read();
    // A changed value, so that a write on closing would show up in the stored text.
    game.global.get_cp = 5;
    game.stage.close();
    EXPECT_EQ(game.storage.texts, setup.storage.texts) << line;
    EXPECT_THAT(game.log.warnings, ElementsAre(HasSubstr("not being saved")));
  }
}

TEST(Save, BadValuesGetTheirFreshOnesAndTheRestIsKept) {
  // Each pair damages one key on its own: numbers that do not fit, a fraction, a list in place of
  // a number, a number in place of a list, and text.
  const std::pair<const char*, const char*> damage[] = {
      {"set_armor", "9"},           {"set_armor", "2"},
      {"set_wep2", "-1"},           {"set_wep1", "1.5"},
      {"set_wep1", "[0]"},          {"trial_clear_flg", "1e99"},
      {"armor_set_pwr", "[0, 11]"}, {"armor_lv", "3"},
      {"get_matels", "'many'"},     {"cleared_mission", "[0, 1, 'x', nan]"},
      {"player_lv", "true"},
  };
  // One expectation serves every case, because played_record changes only get_cp and
  // cleared_mission[1], and the other damaged keys get back the fresh values they had. The damaged
  // cleared_mission still has its valid 1 at index 1, so a list is mended item by item and not
  // dropped whole.
  Progress expected = fresh_progress();
  expected.get_cp = 1234;
  expected.cleared_mission[1] = 1;
  for (const auto& [key, value] : damage) {
    const std::string text = with_line(played_record(), key, std::string(key) + " = " + value);
    TestGame game(storing(text));
    game.global.save_read();
    EXPECT_TRUE(game.global == expected) << key;
    EXPECT_THAT(game.storage.kept, ElementsAre(text));
    EXPECT_THAT(game.log.warnings, ElementsAre(HasSubstr(key)));
    // The stored record is mended too, although the test itself calls no save_write.
    EXPECT_EQ(game.storage.texts[save_store_name], played_record());
  }
}

TEST(Save, AFailedFlushIsReportedAndMadeUpForByTheNext) {
  TestGame game(storing(played_record()));
  game.global.save_read();
  game.global.get_cp = 77;
  game.storage.writes_fail = true;
  game.global.save_write();
  EXPECT_THAT(game.log.warnings, ElementsAre(HasSubstr("disk full")));
  game.storage.writes_fail = false;
  // Nothing has changed since the failed write, so this one must still know that 77 has not been
  // stored.
  game.global.save_write();
  EXPECT_THAT(game.storage.texts[save_store_name], HasSubstr("get_cp = 77\n"));
}

TEST(Save, ClosingAndLeavingWriteTheProgressButOnlyWhileItIsLoaded) {
  for (const auto event : {&Stage::close, &Stage::deactivate}) {
    TestGame game(storing(played_record()));
    (game.stage.*event)();
    // Before save_read, global does not hold the player's progress, and writing it here would
    // overwrite the record.
    EXPECT_EQ(game.storage.texts[save_store_name], played_record());

    game.global.save_read();
    game.global.get_cp = 77;
    (game.stage.*event)();
    EXPECT_THAT(game.storage.texts[save_store_name], HasSubstr("get_cp = 77\n"));

    // Starting the record afresh also ends the loaded state. The next event must therefore leave
    // the fresh 99999999 in place and not write the 77 that global still holds.
    game.global.save_data.clear();
    game.global.save_data.save_initialize();
    (game.stage.*event)();
    EXPECT_THAT(game.storage.texts[save_store_name], HasSubstr("get_cp = 99999999\n"));
  }
}

// A signal or a fault may close the game on any screen, long after the last write.
TEST(Save, ClosingOnEveryScreenKeepsAPurchase) {
  // Closes the game on its current screen, then reads the storage back in a second game. The first
  // game plays on afterwards, so every screen spends one more point and has to save it anew.
  const auto closing_keeps_it = [](TestGame& game, const char* screen) {
    --game.global.get_cp;  // Spent since the progress was last written.
    game.stage.close();
    TestGame restarted({.storage = game.storage});
    restarted.global.save_read();
    EXPECT_EQ(restarted.global.get_wep_a[pwep_mg03], 1) << screen;
    EXPECT_EQ(restarted.global.get_cp, game.global.get_cp) << screen;
  };
  TestGame game;
  HangarDriver driver(game);
  game.enter_hangar([](Progress& progress) { progress.cleared_mission[1] = 1; });
  ASSERT_TRUE(driver.buy_weapon(pwep_mg03));
  closing_keeps_it(game, "hangar");
  ASSERT_TRUE(driver.start_mission(1));
  game.tick(30);
  closing_keeps_it(game, "battle");
  // Sets the outcome by hand and moves the sequence on, which reaches the result without a fight.
  game.global.mission_clear_flg = Outcome::failed;
  game.sequence().advance_sequence();
  game.tick();
  ASSERT_EQ(game.step(), seq_result);
  closing_keeps_it(game, "result");
  game.sequence().goto_and_play(seq_ending);
  game.tick();
  closing_keeps_it(game, "ending");

  TestGame again({.storage = game.storage});
  ASSERT_GT(again.tick_until([&] { return again.step() == seq_title; }), 0);
  // The title reads the record, and get_cp must hold the stored amount before closing_keeps_it
  // takes one off.
  again.tick();
  closing_keeps_it(again, "title");
}

}  // namespace
}  // namespace sortie
