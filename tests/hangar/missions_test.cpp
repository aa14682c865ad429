/*
 * Follows a player from the mission map, or from a material that is needed, to the start window
 * and out of the hangar. The state to watch is global.mission_start, which goes from hub_open or
 * map_open to chosen with a pick and back when the window is declined or its screen left. The
 * window itself is judged by its frame, since a pick can be made while the window still has to
 * wait.
 */
#include "hangar/hangar_test.h"
#include "platform/draw_list.h"

namespace sortie {
namespace {

using testing::ElementsAre;

const std::string map = HangarDriver::map;
const std::string slots = "ui_matelmissionselect.";
const std::string start = "ui_missionstart.main.";

class Missions : public HangarTest {
 protected:
  Clip& marker(int mission) const { return at(map + "." + numbered("stg_mission", mission)); }

  // At level 1 the armor asks for materials 1 and 2.
  void ask_where_it_drops(int material) {
    driver.press(std::string(HangarDriver::upgrade_window) + ".main." +
                 numbered("parts", material));
  }
  // Hidden slots are left out, so the result may hold fewer than six entries. Frame 2 of a
  // button's base marks a locked mission.
  std::vector<int> slot_looks() const {
    std::vector<int> looks;
    for (int slot = 1; slot <= 6; ++slot) {
      const Clip& button = at(slots + numbered("btn", slot));
      const bool locked = button.child("ui_btn_matelmissionselect_base").current_frame() == 2;
      if (button.alpha > 0) looks.push_back((locked ? -1 : 1) * button.current_frame());
    }
    return looks;  // The missions, negative when locked.
  }
};

TEST_F(Missions, TheMapOpensOnTheNewestMarkerAndLockedSitesCantBePicked) {
  enter(menu_id_mission, [](Progress& p) { p.cleared_mission[1] = p.cleared_mission[3] = 1; });
  std::vector<int> looks;
  for (int mission = 1; mission <= 5; ++mission) looks.push_back(marker(mission).current_frame());
  // Frame 3 is cleared, 1 open and 2 locked. Clearing 1 and 3 opens 2 and 4, while 5 stays locked
  // because 4 is not cleared.
  EXPECT_THAT(looks, ElementsAre(3, 1, 3, 1, 2));
  // Applying the matrix to the origin gives the marker's place on the stage, so this checks where
  // the map has scrolled to.
  EXPECT_EQ(marker(4).stage_matrix().apply(Point{}), (Point{315, 185}));
  for (int mission = 5; mission <= mission_count; ++mission) {
    EXPECT_FALSE(driver.start_mission(mission)) << mission;
  }
}

TEST_F(Missions, TheMapFollowsTheFingerGlidesToRestAndKeepsItsBounds) {
  enter(menu_id_mission);
  const Clip& field = at(map);
  const double from = field.x;
  game.press({100, 100});
  game.tick(7);
  game.stage.move_pointer({98, 100});
  game.tick();
  game.release();
  driver.settle();
  // The finger moves the map by 2, then each tick of the glide divides the step by 1.3: 1.54, then
  // 1.18. The next would be 0.91, which is too small to be taken, so the map rests 4.72 from its
  // start.
  EXPECT_DOUBLE_EQ(field.x, from - 2 - 2 / 1.3 - 2 / 1.3 / 1.3);
  driver.drag({2000, 2000});
  EXPECT_EQ(field.position(), (Point{60, 50}));
  driver.drag({-2000, -2000});
  EXPECT_EQ(field.position(), (Point{-830, -500}));
}

TEST_F(Missions, EverySiteCanBePickedAndNoPicksNothingBeneathIt) {
  enter(menu_id_mission, earn_every_offer);
  for (int mission = 1; mission <= mission_count; ++mission) {
    driver.pick_marker(mission);
    ASSERT_EQ(at(start + "ui_mission_info").current_frame(), mission);
    driver.press(start + "btn_no");
  }

  driver.pick_marker(6);
  // Kept as a point, because the same place is pressed again after the window has closed.
  const Point no = at(start + "btn_no").bounds().center();
  driver.press(no);
  const Point site = marker(6).bounds().center();
  // Moves the map until site 6 lies exactly where the No button appears. The next press picks the
  // site, and the one after it must hit only the button; if it also reached the site, the state
  // would be chosen again.
  driver.drag({no.x - site.x, no.y - site.y});
  driver.press(no);
  ASSERT_EQ(global.mission_start, MissionStart::chosen);
  driver.press(no);
  EXPECT_EQ(global.mission_start, MissionStart::map_open);
}

TEST_F(Missions, TheStartWindowWaitsForHelpAndClosesWithTheScreen) {
  enter(menu_id_mission);
  driver.pick_marker(1);
  driver.press("btn_tutorial");
  driver.press(start + "btn_yes");
  ASSERT_EQ(global.mission_start, MissionStart::chosen) << "That tap only closed the help page.";
  driver.press("ui_mainmenu_mission.main.btn_back");
  EXPECT_EQ(global.mission_start, MissionStart::hub_open);
  EXPECT_EQ(at("ui_missionstart").current_frame(), 2);
}

TEST_F(Missions, APickMadeUnderAnErrorWaitsForItsOk) {
  // Together with the weapon that a new save has on arm 2, this is more than amr_00 can carry, so
  // picking that armor raises the error that the test needs.
  enter(menu_id_equip, [](Progress& progress) { progress.wep1_id = pwep_mg01; });
  driver.press("ui_mainmenu_equip.main.armor_icons.select_area");
  driver.pick("armorselect", amr_00);
  driver.open_screen(menu_id_mission);
  driver.pick_marker(1);
  EXPECT_EQ(global.mission_start, MissionStart::chosen);
  // Frame 2 is the closed window and frame 5 the open one: the pick is stored at once, but shown
  // only after OK.
  EXPECT_EQ(at("ui_missionstart").current_frame(), 2);
  EXPECT_EQ(driver.dismiss_error(), ui_error_armorcost);
  EXPECT_EQ(at("ui_missionstart").current_frame(), 5);
}

TEST_F(Missions, AMaterialLeadsToItsUnlockedMissions) {
  enter(menu_id_custom, [](Progress& p) { p.cleared_mission[4] = 1; });
  driver.press("ui_mainmenu_custom.main.btn_upgrade");
  ask_where_it_drops(1);
  // Clearing only mission 4 opens 5, while 4 itself stays locked because 3 is not cleared. Mission
  // 1 needs nothing before it.
  EXPECT_THAT(slot_looks(), ElementsAre(1, -4, -6, -10, -11, -12));
  // The second slot holds locked mission 4 here, so nothing may start; for material 2 the same
  // slot holds mission 5, which is open.
  driver.press(slots + "btn02");
  EXPECT_EQ(global.mission_start, MissionStart::hub_open);
  driver.press(slots + "btn_back");
  ask_where_it_drops(2);
  EXPECT_THAT(slot_looks(), ElementsAre(1, 5, -10));

  driver.press(slots + "btn02");
  driver.press(slots + "btn_back");  // Ignored under the start window.
  // A bare tap leaves the game between two ticks: the material window's request is already
  // cleared, but the music plays on and the hangar is left only with the next tick.
  game.tap(at(start + "btn_yes"));
  EXPECT_EQ(global.matel_mission_id, 0);
  EXPECT_EQ(game.sound.music(), "mu_inter01");
  game.tick();
  EXPECT_EQ(game.step(), seq_hangar_done);
  EXPECT_EQ(game.sound.music(), "");
  EXPECT_EQ(global.mission_id_now, 5);
}

// Four enemy cards over the shop's armor portrait are the most that the hangar ever draws.
TEST_F(Missions, TheDeepestStackOfWindowsStaysWithinTheDrawCalls) {
  // amr_03 is for sale only through the raised armor level that this sets.
  enter(menu_id_shop, earn_every_offer);
  driver.press("ui_mainmenu_shop.main.btn_armor");
  driver.pick(HangarDriver::shop_list, amr_03);
  driver.press(std::string(HangarDriver::purchase_sheet) + ".needmatels05");
  driver.press(slots + "btn01");
  ASSERT_EQ(at(start + "ui_mission_info").current_frame(), 7);
  const Atlas atlas(IRON_SORTIE_ASSETS, game_library());
  DrawList list(game_library(), atlas);
  list.start(2);
  list.add(game.stage.root());
  EXPECT_LE(list.batches().size(), 20U);
}

}  // namespace
}  // namespace sortie
