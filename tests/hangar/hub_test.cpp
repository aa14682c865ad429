/*
 * Tests what the hangar's screens share: help pages, button layout, offers, the credit limits and
 * saving, and ends with random tapping. Most of it runs through the fixture's game and driver,
 * while the offers are computed straight from a Progress without any game. A help page swallows
 * the tap that closes it, so several tests press a button twice, once for the page and once for
 * the button itself.
 */
#include <random>

#include "hangar/custom_screen.h"
#include "hangar/hangar_test.h"
#include "hangar/rules.h"
#include "platform/draw_list.h"

namespace sortie {
namespace {

using Hub = HangarTest;

TEST_F(Hub, HowToPlayLeadsToTheEquipScreenWithAClick) {
  // Set before the hangar is entered, so enter() can't be used here: it would open another screen
  // at once.
  global.menu_id = menu_id_tutorial;
  game.enter_hangar();
  driver.settle();
  EXPECT_EQ(game.sound.music(), "mu_inter01");
  EXPECT_EQ(driver.hub().find("ui_mainmenu_equip.main"), nullptr);
  driver.press("btn_tutorial");
  EXPECT_FALSE(global.tutorial_now) << "This screen has no help page.";

  game.tap({300, 150});
  EXPECT_EQ(global.menu_id, menu_id_equip);
  EXPECT_EQ(game.sound.started.back().sound, "se_ui_click01");
  // The tap changes the screen at once, but the equip screen's own help page opens only with the
  // next tick.
  game.tick();
  EXPECT_TRUE(global.tutorial_now);
}

TEST_F(Hub, EachHelpPageOpensOnceAndAgainAtTheHelpButton) {
  const std::pair<const char*, MenuId> screens[] = {
      {"custom", menu_id_custom}, {"shop", menu_id_shop}, {"mission", menu_id_mission}};
  enter(menu_id_equip);
  for (const auto& [name, screen] : screens) {
    const std::string opener = std::string("ui_mainmenu_equip.btn_") + name;
    driver.press(opener);
    // A page's frame number is the id of the screen that it explains.
    EXPECT_EQ(at("ui_mainmenu_tutorial.main").current_frame(), screen);
    driver.press(std::string("ui_mainmenu_") + name + ".main.btn_back");
    EXPECT_EQ(global.menu_id, screen) << "That tap only closed the page.";

    driver.open_screen(menu_id_equip);
    driver.press(opener);
    EXPECT_FALSE(global.tutorial_now);
    driver.press("btn_tutorial");
    EXPECT_TRUE(global.tutorial_now);
    driver.open_screen(menu_id_equip);
  }
}

TEST_F(Hub, TheTapThatClosesAHelpPageReachesNoWindowBeneath) {
  // The first press opens the help page over the current window; the second aims at a button
  // beneath the page and may do no more than close it.
  const auto press_under_help = [&](const std::string& button) {
    driver.press("btn_tutorial");
    driver.press(button);
  };
  const std::string upgrade = HangarDriver::upgrade_window;
  // Clearing mission 1 puts mg03 on sale, which the shop half of this test needs.
  enter(menu_id_custom, [](Progress& progress) { progress.cleared_mission[1] = 1; });
  driver.press("ui_mainmenu_custom.main.btn_upgrade");
  press_under_help(upgrade + ".main.parts01");
  ASSERT_EQ(global.matel_mission_id, 0);
  press_under_help(upgrade + ".btn_back");
  // Frame 1 is the closed window, so any other frame shows that the back button was not reached.
  ASSERT_NE(at(upgrade).current_frame(), 1);
  driver.press(upgrade + ".btn_back");

  const std::string buy = std::string(HangarDriver::purchase_sheet) + ".btn_yes";
  driver.open_screen(menu_id_shop);
  // With no credits, a tap that got through to the buy button would raise the nobuy error, which
  // makes a leak visible below.
  global.get_cp = 0;
  driver.press("ui_mainmenu_shop.main.btn_weps");
  driver.pick(HangarDriver::shop_list, pwep_mg03);
  press_under_help(buy);
  ASSERT_EQ(global.ui_error_flg, ui_error_none);
  // Now no page is in the way, so the error does come up, and the next press tries its OK button
  // through the help page.
  driver.press(buy);
  press_under_help("ui_window_error.main.btn_ok");
  EXPECT_EQ(global.ui_error_flg, ui_error_nobuy);
}

TEST_F(Hub, AScreensButtonsFitAThumbAndNeverOverlap) {
  std::vector<std::string> custom = {"main.btn_back", "main.btn_upgrade",
                                     "main.armor_icons.select_area"};
  // Builds names of the form main.row_X.btn_up_X, in which the row's suffix occurs twice.
  for (const std::string suffix : row_suffixes) {
    for (const char* button : {".btn_up_", ".btn_down_"}) {
      custom.push_back("main.row_" + suffix);
      custom.back().append(button).append(suffix);
    }
  }
  const std::tuple<MenuId, const char*, std::vector<std::string>> screens[] = {
      {menu_id_equip,
       "ui_mainmenu_equip",
       {"btn_custom", "btn_shop", "btn_mission", "main.armor_icons.select_area",
        "main.wep1_icons.main", "main.wep2_icons.main"}},
      {menu_id_custom, "ui_mainmenu_custom", custom},
      {menu_id_shop, "ui_mainmenu_shop", {"main.btn_back", "main.btn_weps", "main.btn_armor"}},
      {menu_id_mission, "ui_mainmenu_mission", {"main.btn_back", "main.fieldmask"}}};
  game.enter_hangar();
  for (const auto& [screen, shell, buttons] : screens) {
    driver.open_screen(screen);
    // The help button is on every one of these screens, so it is taken from the start. Each button
    // is then compared with all those before it, which covers every pair.
    std::vector<Rect> taken = {at("btn_tutorial").bounds()};
    for (const std::string& button : buttons) {
      const Rect box = at(shell).child(button).bounds();
      EXPECT_GE(std::min(box.width(), box.height()), 28) << button;
      for (const Rect& other : taken) EXPECT_FALSE(box.touches(other)) << button;
      taken.push_back(box);
    }
  }
}

TEST(Offers, FollowClearedMissionsAndArmorLevels) {
  const auto new_offers = [](const auto& earn) {
    Progress progress;
    earn(progress);
    unlock_arms(progress);
    return std::pair(items_for_sale(progress, weapon_catalog),
                     items_for_sale(progress, armor_catalog));
  };
  using Offers = std::pair<std::vector<int>, std::vector<int>>;
  // Indexed by mission, with an empty entry for mission 0, which offers nothing. Each entry holds
  // the weapon ids first and the armor ids second, in the order they are offered rather than by
  // id.
  const Offers by_mission[] = {{},         {{12, 5}, {}}, {{14, 2}, {}},    {{3}, {}},
                               {{}, {4}},  {{11, 7}, {}}, {{9}, {5}},       {{8}, {}},
                               {{6}, {6}}, {{10}, {}},    {{15, 13, 4}, {}}};
  for (int mission = 0; mission <= mission_count; ++mission) {
    EXPECT_EQ(new_offers([&](Progress& p) { p.cleared_mission[mission] = 1; }),
              by_mission[mission]);
  }
  // Armor id, the level that earns something, and what it earns. Armor 4, for example, offers
  // weapon 13 at level 5 and still nothing at level 4.
  const std::tuple<int, int, Offers> by_level[] = {
      {1, 9, {{}, {3}}}, {3, 9, {{4}, {}}}, {4, 5, {{13}, {}}}, {5, 9, {{15}, {}}}};
  for (const auto& row : by_level) {
    const auto at_level = [&](int level) {
      return new_offers([&](Progress& p) { p.armor_lv[std::get<0>(row)] = level; });
    };
    EXPECT_EQ(at_level(std::get<1>(row)), std::get<2>(row));
    EXPECT_EQ(at_level(std::get<1>(row) - 1), Offers{});
  }
}

TEST_F(Hub, CreditsAreClamped) {
  enter(menu_id_shop);
  EXPECT_TRUE(global.ui_cpwindow_on && !global.ui_costwindow_on);
  for (const auto& [credits, clamped] : {std::pair(1'000'000'000, most_credits), {-5, 0}}) {
    global.get_cp = credits;
    // The limits are applied by the tick, not by the assignment: -5 becomes 0 only here.
    game.tick();
    EXPECT_EQ(global.get_cp, clamped);
  }
}

TEST_F(Hub, EverythingDoneInItSurvivesARestart) {
  // Missions 1 to 4 put the weapon and the armor bought below on sale and open mission 5.
  enter(menu_id_equip, [](Progress& p) { std::fill_n(p.cleared_mission.begin() + 1, 4, 1); });
  ASSERT_TRUE(driver.buy_armor(amr_04));
  ASSERT_TRUE(driver.buy_weapon(pwep_bld01));
  ASSERT_TRUE(driver.equip_armor(amr_04));
  ASSERT_TRUE(driver.equip_weapon(1, pwep_bld01));
  ASSERT_TRUE(driver.upgrade());
  ASSERT_TRUE(driver.raise(param_life));
  // The purchases and improvements cost 140,600 together, which leaves 99,859,399.
  EXPECT_EQ(global.get_cp, 99'999'999 - 120'000 - 15'000 - 5'600);
  // Copies only the Progress part, before the mission screen is visited. That visit marks its help
  // page as read, the one difference added to the expected record below.
  const Progress prepared = global;
  ASSERT_TRUE(driver.start_mission(5));

  TestGame restarted({.storage = game.storage});
  restarted.enter_hangar();
  Progress expected = prepared;
  expected.read_tutorial[menu_id_mission] = 1;
  EXPECT_TRUE(static_cast<Progress&>(restarted.global) == expected);
}

// Taps as fast as they can come, so that they also land in openings and closings.
TEST(HangarMonkey, BreaksNothingAndStaysWithinTheDrawCalls) {
  const Atlas atlas(IRON_SORTIE_ASSETS, game_library());
  DrawList list(game_library(), atlas);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    TestGame game;
    game.enter_hangar([&](Progress& progress) {
      earn_every_offer(progress);
      // Even seeds play with a weak armor and odd seeds with a fully raised one, so that both
      // tight and ample capacities occur.
      progress.armor_lv[amr_01] = seed % 2 == 0 ? 1 : top_armor_level;
      progress.get_cp = 300'000;
      progress.get_matels = all_ids_at(12);
    });
    std::mt19937 random(seed);
    // The standard fixes the numbers that mt19937 gives for a seed, but not those of its
    // distributions. Taking the remainder keeps a failing seed repeatable everywhere.
    const auto below = [&](unsigned bound) { return static_cast<int>(random() % bound); };
    // A random tap may start a mission, which leaves the hangar and ends the round early.
    for (int tap = 0; tap < 600 && game.step() == seq_hangar; ++tap) {
      const Point anywhere = {static_cast<double>(below(600)), static_cast<double>(below(300))};
      game.tap(below(10) == 0 ? Point{40, 17} : anywhere);
      list.start(2);
      list.add(game.stage.root());
      ASSERT_LE(list.batches().size(), 20U) << seed;
      ASSERT_LE(used_cost(game.global), capacity_of(game.global, game.global.armor_id)) << seed;
      ASSERT_THAT(game.global.get_matels, testing::Each(testing::Ge(0))) << seed;
      // Waits 0 to 3 ticks; with 0, two taps arrive in the same tick.
      game.tick(below(4));
    }
  }
}

}  // namespace
}  // namespace sortie
