/*
 * Works the armor tuning screen through the driver's taps and checks both what it shows and what
 * the record holds. Each test enters with a record prepared for it, then raises, lowers, upgrades
 * or swaps armor. Several compare the whole record, so a change to an unrelated setting fails them
 * as well.
 */
#include "hangar/hangar_test.h"

namespace sortie {
namespace {

using Custom = HangarTest;

const std::string body = "ui_mainmenu_custom.main";
const std::string window = HangarDriver::upgrade_window;

TEST_F(Custom, TuningCostsByTheStepStopsAtTheLimitAndIsRefundedInFull) {
  enter(menu_id_custom, [](Progress& progress) { progress.get_cp = 7500; });
  const std::string row = body + ".row_life.";
  EXPECT_FALSE(driver.lower(param_life));
  EXPECT_EQ(text(row + "nums_upcost_life"), "-3000");
  EXPECT_TRUE(driver.raise(param_life));
  // The steps cost 3000 and then 4500, which together use up the 7500.
  EXPECT_TRUE(driver.raise(param_life)) << "4500 credits are just enough.";
  EXPECT_EQ(global.get_cp, 0);
  EXPECT_EQ(text(row + "nums_upcost_life"), "0");
  EXPECT_EQ(text(row + "nums_downcost_life"), "4500");
  EXPECT_EQ(text(body + ".armor_icons.armor_info.param_life"), "160");
  EXPECT_DOUBLE_EQ(at(row + "bar_life").scaleX, 0.3);
  EXPECT_DOUBLE_EQ(at(body + ".row_sld.bar_sld_limit").scaleX, 0.5);
  EXPECT_FALSE(driver.raise(param_sld));

  // Both steps must be given back, 4500 and then 3000. The `&&` stops at the first refusal.
  EXPECT_TRUE(driver.lower(param_life) && driver.lower(param_life));
  EXPECT_EQ(global.get_cp, 7500);
  EXPECT_FALSE(driver.raise(param_resld)) << "Its limit at level 1 is 1.";
  EXPECT_EQ(global.ui_error_flg, ui_error_none);
}

TEST_F(Custom, EachRowTunesItsOwnSetting) {
  enter(menu_id_custom, [](Progress& progress) { progress.armor_lv[amr_01] = top_armor_level; });
  // Indexed by `Parameter`, so the order here must follow that enum.
  PerId Progress::*const settings[] = {&Progress::armor_set_bst,  &Progress::armor_set_pwr,
                                       &Progress::armor_set_sld,  &Progress::armor_set_life,
                                       &Progress::armor_set_ext,  &Progress::armor_set_resld,
                                       &Progress::armor_set_rebst};
  for (int parameter = 0; parameter < parameter_count; ++parameter) {
    // Copied afresh in each round, so it already holds the earlier raises and differs from the
    // outcome by one setting and 3000 credits.
    Progress expected = global;
    (expected.*settings[parameter])[amr_01] = 2;
    expected.get_cp -= 3000;
    driver.raise(static_cast<Parameter>(parameter));
    EXPECT_TRUE(progress() == expected) << parameter;
  }
}

TEST_F(Custom, TheUnseenLevelButtonsAreFreeAndLeaveTheSettings) {
  enter(menu_id_custom);
  ASSERT_TRUE(driver.raise(param_rebst));
  // The level starts at 1, so the second tap shows that it stops at 0.
  for (int taps = 0; taps < 2; ++taps) driver.press(body + ".btn_lv_down");
  EXPECT_EQ(text(body + ".nums_armorlv"), "0");
  EXPECT_EQ(global.armor_set_rebst[amr_01], 2) << "Above its limit now.";
  for (int taps = 0; taps < 10; ++taps) driver.press(body + ".btn_lv_up");
  EXPECT_EQ(global.armor_lv[amr_01], top_armor_level);
  EXPECT_EQ(global.get_matels[1], 999);
}

TEST_F(Custom, AnErrorHoldsTheTuningButNotTheArmorSlot) {
  enter(menu_id_custom, [](Progress& progress) { progress.wep1_id = pwep_mg01; });
  driver.press(body + ".armor_icons.select_area");
  driver.pick("armorselect", amr_00);
  driver.press(body + ".armor_icons.select_area");
  driver.pick("armorselect", amr_01);
  ASSERT_EQ(global.armor_id, amr_01);
  // The same raise is refused while the error stands and goes through once it is dismissed, so the
  // error alone was in the way.
  EXPECT_FALSE(driver.raise(param_life));
  EXPECT_EQ(driver.dismiss_error(), ui_error_armorcost);
  EXPECT_TRUE(driver.raise(param_life));
}

TEST_F(Custom, AnUpgradeTakesItsMaterialsOnlyWhenAllAreHeld) {
  // Index 0 is no material. This upgrade takes one each of materials 1 and 2, which leaves both at
  // 0 and the others as they were.
  enter(menu_id_custom, [](Progress& progress) { progress.get_matels = {0, 1, 1, 3, 2, 2}; });
  EXPECT_TRUE(shown(body + ".icon_new"));
  driver.press(body + ".btn_upgrade");
  EXPECT_TRUE(shown(window + ".main.parts02") && !shown(window + ".main.parts03"));
  driver.press(window + ".main.parts03");
  EXPECT_EQ(global.matel_mission_id, 0) << "An empty slot takes no taps.";
  // The open window must keep taps from the button behind it, or this would leave the screen.
  driver.press(body + ".btn_back");
  EXPECT_EQ(global.menu_id, menu_id_custom);

  driver.press(window + ".main.btn_ok");
  EXPECT_EQ(global.armor_lv[amr_01], 2);
  EXPECT_EQ(global.get_matels, (PerId{0, 0, 0, 3, 2, 2}));
  EXPECT_EQ(at(window).current_frame(), 1);
  EXPECT_GT(at(body + ".ef_armor_lvup").current_frame(), 1);
  EXPECT_FALSE(shown(body + ".icon_new"));

  const Progress before = global;
  driver.press(body + ".btn_upgrade");
  // The color of the held amount tells whether it is enough: white if so, red if not.
  const auto held_color = [&](const char* slot) {
    return at(window + ".main." + slot).text("nums_get").content().color;
  };
  EXPECT_EQ(held_color("parts02"), rgb(0xffffff));
  EXPECT_EQ(held_color("parts03"), rgb(0xff0000));
  driver.press(window + ".main.btn_ok");
  // One material that falls short stops the whole upgrade, and those that would suffice are not
  // taken either.
  EXPECT_TRUE(progress() == before);
}

TEST_F(Custom, TheTopLevelEndsUpgradesAndItsOfferWaitsForTheNextVisit) {
  // One level below the top, so the first upgrade succeeds and the second has nowhere to go.
  enter(menu_id_custom, [](Progress& progress) { progress.armor_lv[amr_01] = 8; });
  EXPECT_TRUE(driver.upgrade());
  EXPECT_EQ(at(body + ".btn_upgrade").current_frame(), 2);
  EXPECT_FALSE(global.new_armorup_flg);
  EXPECT_FALSE(driver.upgrade());
  // Reaching the top does not put this armor on sale during the same visit.
  EXPECT_FALSE(driver.buy_armor(amr_03));

  driver.open_screen(menu_id_custom);
  driver.press(body + ".armor_icons.select_area");
  driver.pick("armorselect", amr_00);
  EXPECT_EQ(text(body + ".nums_armorlv"), "1");
  EXPECT_TRUE(shown(body + ".icon_new")) << "The mark follows the armor.";
}

}  // namespace
}  // namespace sortie
