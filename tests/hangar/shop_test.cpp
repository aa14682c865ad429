/*
 * Tests the shop from the marks on new offers, through the list and the purchase sheet, to the
 * state after buying. The list and the sheet are shared by weapons and armor, so their contents,
 * scroll position and icons must be set anew at each opening. A purchase either takes the full
 * price in credits and materials or changes nothing in the progress.
 */
#include "hangar/hangar_test.h"

namespace sortie {
namespace {

using testing::ElementsAre;
using Shop = HangarTest;

const std::string body = "ui_mainmenu_shop.main";
const std::string list = HangarDriver::shop_list;
const std::string sheet = HangarDriver::purchase_sheet;

TEST_F(Shop, NewMarksLastUntilTheirListIsLeft) {
  // Mission 1 offers the two weapons and mission 4 the armor amr_04, so both lists start with
  // something new.
  enter(menu_id_shop, [](Progress& p) { p.cleared_mission[1] = p.cleared_mission[4] = 1; });
  EXPECT_TRUE(shown(body + ".btn_weps.icon_new"));
  driver.press(body + ".btn_weps");
  EXPECT_THAT(listed(list), ElementsAre(pwep_mg03, pwep_bld01));
  EXPECT_EQ(button(list, 0).text("nums_cost").value(), "17000");
  EXPECT_EQ(button(list, 0).child("icon_new").alpha, 1);
  // Leaving the list, not opening it, turns its offers from new to seen.
  driver.press(list + ".btn_back");
  EXPECT_EQ(global.menu_id, menu_id_shop) << "The screen's own back button lies beneath.";
  EXPECT_FALSE(shown(body + ".btn_weps.icon_new"));
  EXPECT_EQ(global.look_wep_a[pwep_bld01], look_seen);

  const std::string hangar_mark = "ui_mainmenu_equip_btns.btn_shop.icon_new";
  driver.open_screen(menu_id_equip);
  // The hangar's mark covers both lists, so it goes out only when the armor is no longer new
  // either.
  EXPECT_TRUE(shown(hangar_mark)) << "The armor is still new.";
  driver.buy_armor(amr_04);
  driver.open_screen(menu_id_equip);
  EXPECT_FALSE(shown(hangar_mark));
}

TEST_F(Shop, APurchaseNeedsEveryCreditAndEveryMaterial) {
  enter(menu_id_shop, [](Progress& progress) { progress.cleared_mission[1] = 1; });
  driver.press(body + ".btn_weps");
  driver.pick(list, pwep_mg03);
  // mg03 costs 17,000 credits and one cable among its materials. The first case is one credit
  // short and the second lacks only the cable; the sheet shows a different frame for each.
  const struct { int credits, cables, look; } shortages[] = {{16'999, 1, 2}, {17'000, 0, 1}};
  for (const auto& [credits, cables, look] : shortages) {
    global.get_cp = credits;
    global.get_matels = {0, 3, 2, 2, cables};
    // A copy of the progress, to prove that a refused purchase takes nothing, not even the part
    // that was available.
    const Progress before = global;
    driver.press(sheet + ".btn_yes");
    EXPECT_EQ(at(sheet).current_frame(), look);
    driver.press(sheet + ".btn_no");  // Ignored under the error.
    EXPECT_EQ(driver.dismiss_error(), ui_error_nobuy);
    EXPECT_EQ(global.matel_mission_id, 0) << "OK must lie on no material.";
    EXPECT_TRUE(progress() == before);
  }

  // Adds the missing cable to the exact price, so credits and materials all end at zero.
  global.get_matels[4] = 1;
  driver.press(sheet + ".btn_yes");
  EXPECT_EQ(global.get_wep_a[pwep_mg03], 1);
  EXPECT_EQ(global.get_cp, 0);
  EXPECT_EQ(global.get_matels, PerId{});
  EXPECT_THAT(listed(list), ElementsAre(pwep_bld01));
  // With no credits left, the remaining weapon can't be paid for and its button changes its look.
  EXPECT_EQ(button(list, 0).current_frame(), 2);
  EXPECT_EQ(driver.hub().find(sheet), nullptr);
}

TEST_F(Shop, EveryOfferCanBeReachedAndBoughtFromTheBottomUp) {
  enter(menu_id_shop, earn_every_offer);
  // Starts at the end of the list, so the far entries must be scrolled to. Stopping at 2 leaves
  // out the first two places and keeps the unsigned counter from wrapping below zero.
  for (size_t place = wep_a_sort.size() - 1; place >= 2; --place) {
    EXPECT_TRUE(driver.buy_weapon(wep_a_sort[place])) << place;
  }
  for (const int armor : {amr_03, amr_05, amr_06, amr_04}) EXPECT_TRUE(driver.buy_armor(armor));

  driver.press(body + ".btn_armor");
  // An empty list still has one child, a placeholder, and must not scroll.
  EXPECT_EQ(button(list, 0).class_name(), "ui_shop_btn_noitems");
  driver.drag({0, -100});
  EXPECT_EQ(at(list + ".main").y, 88);
}

TEST_F(Shop, EachOpeningStartsFresh) {
  enter(menu_id_shop, earn_every_offer);
  driver.press(body + ".btn_weps");
  driver.pick(list, pwep_fs01);
  EXPECT_TRUE(shown(sheet + ".wep_icons") && !shown(sheet + ".armor_icons"));
  EXPECT_EQ(at(sheet + ".wep_icons").current_frame(), pwep_fs01 + 1);
  // The sheet is still open here and has to vanish along with the list, or the armor list would
  // open with a weapon's sheet over it.
  driver.press(list + ".btn_back");

  driver.press(body + ".btn_armor");
  EXPECT_EQ(driver.hub().find(sheet), nullptr);
  EXPECT_EQ(at(list + ".main").y, 88);
  EXPECT_THAT(listed(list), ElementsAre(amr_04, amr_06, amr_05, amr_03));
  driver.pick(list, amr_03);
  EXPECT_TRUE(shown(sheet + ".armor_icons") && !shown(sheet + ".wep_icons"));
  EXPECT_EQ(text(sheet + ".nums_cost"), "290000");
  driver.press(sheet + ".needmatels06");
  EXPECT_EQ(global.matel_mission_id, 16);
}

}  // namespace
}  // namespace sortie
