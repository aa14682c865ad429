/*
 * Drives a whole game through taps and drags on the equip screen and its weapon and armor lists,
 * then compares the clips on the stage with the global state. Each test starts on a new save, with
 * arm 1 empty and a load of 8 on arm 2 out of a capacity of 12, and several expected numbers
 * follow from that. A refused pick leaves both the list and an error window open, and the error
 * has to be dismissed before the list reacts again.
 */
#include "hangar/hangar_test.h"

namespace sortie {
namespace {

using testing::ElementsAre;
using Equip = HangarTest;

const std::string body = "ui_mainmenu_equip.main";

TEST_F(Equip, ShowsTheArmorsValuesAndTheWeaponsLoads) {
  enter(menu_id_equip);
  const std::pair<const char*, const char*> values[] = {
      {"param_life", "120"}, {"param_sld", "160"}, {"param_resld", "0.5"},    {"param_bst", "200"},
      {"param_pwr", "26"},   {"param_rebst", "5"}, {"lockrange_max", "1000"}, {"cost_max", "12"}};
  for (const auto& [field, value] : values) {
    EXPECT_EQ(text(body + ".armor_icons.armor_info." + field), value) << field;
  }
  EXPECT_EQ(text(body + ".wep1_icons.wep_cost"), "0");
  EXPECT_EQ(text(body + ".wep2_icons.wep_cost"), "8");
  // Frames count from 1 and ids from 0, hence the added 1.
  EXPECT_EQ(at(body + ".armor_icons.main.arm2").current_frame(), pwep_mg01 + 1);
}

TEST_F(Equip, ATooHeavyWeaponIsRefusedAndFreezesTheListUntilOk) {
  enter(menu_id_equip);
  driver.press(body + ".wep1_icons.main");
  // Arm 1 may use only what arm 2 leaves over: 12 - 8 = 4.
  EXPECT_EQ(text("wepselect_a.cost_now"), "4");
  EXPECT_EQ(button("wepselect_a", 0).current_frame(), 1);
  EXPECT_EQ(button("wepselect_a", 1).current_frame(), 2);

  // mg01 weighs 8, more than the 4 left, so arm 1 stays empty. While the error is up, neither the
  // list's back button nor the shop button may act.
  driver.pick("wepselect_a", pwep_mg01);
  EXPECT_EQ(at("ui_window_error.main").current_frame(), ui_error_overcost);
  EXPECT_EQ(global.wep1_id, pwep_none);
  driver.press("wepselect_a.btn_back");
  driver.press("ui_mainmenu_equip.btn_shop");
  EXPECT_EQ(global.set_wep_flg, WeaponListRequest::arm1);
  EXPECT_EQ(global.menu_id, menu_id_equip);

  driver.dismiss_error();
  driver.pick("wepselect_a", pwep_none);
  EXPECT_EQ(global.set_wep_flg, WeaponListRequest::idle);
  EXPECT_FALSE(global.open_subwindow_flg);
}

TEST_F(Equip, ALoadEqualToTheCapacityIsAccepted) {
  enter(menu_id_equip, own_everything);
  EXPECT_TRUE(driver.equip_weapon(2, pwep_mg03));
  EXPECT_FALSE(driver.equip_weapon(2, pwep_sld01));
  EXPECT_EQ(global.wep2_id, pwep_mg03);
}

TEST_F(Equip, AWeakerArmorIsTakenAndShedsArmOneFirst) {
  enter(menu_id_equip, own_everything);
  const struct {
    int arm1, arm2, arm2_after;
  } cases[] = {{pwep_mg01, pwep_mg01, pwep_mg01}, {pwep_mg01, pwep_mg03, pwep_none}};
  // Each round puts the stronger armor back on first, since both weapons must fit before the
  // weaker one is picked. On amr_00 the 8 of mg01 fits once arm 1 is empty, so arm 2 keeps it;
  // mg03 is still too heavy there, so both arms end empty.
  for (const auto& [arm1, arm2, arm2_after] : cases) {
    ASSERT_TRUE(driver.equip_armor(amr_04) && driver.equip_weapon(1, arm1) &&
                driver.equip_weapon(2, arm2));
    driver.press(body + ".armor_icons.select_area");
    EXPECT_THAT(listed("armorselect"), ElementsAre(0, 1, 4, 6, 5, 3));
    driver.pick("armorselect", amr_00);
    EXPECT_EQ(driver.dismiss_error(), ui_error_armorcost);
    EXPECT_EQ(std::tuple(global.armor_id, global.wep1_id, global.wep2_id),
              std::tuple(0, 0, arm2_after));
    EXPECT_FALSE(global.open_subwindow_flg) << "OK must lie on no slot.";
  }
}

TEST_F(Equip, ALongListGlidesWithinItsBoundsAndIsPickedOnlyInsideItsMask) {
  enter(menu_id_equip, [](Progress& progress) {
    own_everything(progress);
    progress.armor_lv[amr_01] = top_armor_level;
  });
  driver.press(body + ".wep1_icons.main");
  const Clip& container = at("wepselect_a.main");
  game.press({400, 200});
  game.tick(7);
  game.stage.move_pointer({400, 187});
  game.tick();
  // The list follows the pointer by 13 while held; after the release it glides on by 13 / 1.3 = 10
  // in the first tick.
  EXPECT_EQ(container.y, 30 - 13);
  game.release();
  game.tick();
  EXPECT_DOUBLE_EQ(container.y, 30 - 13 - 10);

  driver.drag({0, -400});
  EXPECT_EQ(container.y, -150);
  // At this end of the scroll, button 6 lies outside the mask. Had the press picked it, the
  // request would have gone back to idle.
  driver.press(button("wepselect_a", 6).bounds().center());
  EXPECT_EQ(global.set_wep_flg, WeaponListRequest::arm1);
  driver.drag({0, 400});
  EXPECT_EQ(container.y, 30);
  driver.pick("wepselect_a", wep_a_sort.back());
  EXPECT_EQ(global.wep1_id, wep_a_sort.back());

  driver.press(body + ".armor_icons.select_area");
  driver.drag({0, -100});
  EXPECT_EQ(at("armorselect.main").y, 30) << "A short list stays put.";
}

}  // namespace
}  // namespace sortie
