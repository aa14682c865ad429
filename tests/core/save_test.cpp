#include <gmock/gmock.h>

#include "support/test_game.h"

namespace sortie {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The text of a record with some progress in it.
std::string played_record() {
  TestGame game;
  game.global.save_read();
  game.global.get_cp = 1234;
  game.global.cleared_mission[1] = 1;
  game.global.save_write();
  return game.storage.texts[save_store_name];
}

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
    EXPECT_THAT(game.storage.kept, ElementsAre(text));
    EXPECT_THAT(game.log.warnings, ElementsAre(HasSubstr("kept as")));
    game.global.save_read();
    EXPECT_TRUE(game.global == fresh_progress());
  }
}

TEST(Save, ARecordThatIsOlderOrCannotBeKeptAsideIsNeverTouched) {
  for (const char* line :
       {"data_ver = 20170904", "data_ver = 20170906", "data_ver = 20170905\nextra = 1"}) {
    TestSetup setup = storing(with_line(played_record(), "data_ver", line));
    setup.storage.keeping_fails = true;
    TestGame game(setup);
    game.global.save_read();
    game.global.get_cp = 5;
    game.stage.close();
    EXPECT_EQ(game.storage.texts, setup.storage.texts) << line;
    EXPECT_THAT(game.log.warnings, ElementsAre(HasSubstr("not being saved")));
  }
}

TEST(Save, BadValuesGetTheirFreshOnesAndTheRestIsKept) {
  const std::pair<const char*, const char*> damage[] = {
      {"set_armor", "9"},           {"set_armor", "2"},
      {"set_wep2", "-1"},           {"set_wep1", "1.5"},
      {"set_wep1", "[0]"},          {"trial_clear_flg", "1e99"},
      {"armor_set_pwr", "[0, 11]"}, {"armor_lv", "3"},
      {"get_matels", "'many'"},     {"cleared_mission", "[0, 1, 'x', nan]"},
      {"player_lv", "true"},
  };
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
  game.global.save_write();
  EXPECT_THAT(game.storage.texts[save_store_name], HasSubstr("get_cp = 77\n"));
}

TEST(Save, ClosingAndLeavingWriteTheProgressButOnlyWhileItIsLoaded) {
  for (const auto event : {&Stage::close, &Stage::deactivate}) {
    TestGame game(storing(played_record()));
    (game.stage.*event)();
    EXPECT_EQ(game.storage.texts[save_store_name], played_record());

    game.global.save_read();
    game.global.get_cp = 77;
    (game.stage.*event)();
    EXPECT_THAT(game.storage.texts[save_store_name], HasSubstr("get_cp = 77\n"));

    game.global.save_data.clear();
    game.global.save_data.save_initialize();
    (game.stage.*event)();
    EXPECT_THAT(game.storage.texts[save_store_name], HasSubstr("get_cp = 99999999\n"));
  }
}

}  // namespace
}  // namespace sortie
