// Every box that the game tests for a tap, on every screen and window, measured in stage pixels
// from the clips as the game builds them: at least 28 on a side, and none overlapping another that
// is live at the same time. A box that wholly holds others (a page, a window, the list's view) is
// the ground they stand on.
//
// The game is only looked at, never asked: each state of a screen has a table of the boxes that its
// code hit-tests then, by the names that the code gives them. A name that the clips lack fails the
// test, so a table can't go on measuring what a screen no longer has; a tap test that a screen
// gains must be added to its table.
#include <gtest/gtest.h>

#include <sstream>

#include "core/window.h"
#include "hangar/custom_screen.h"
#include "support/hangar_driver.h"
#include "support/test_game.h"

namespace sortie {
namespace {

constexpr double thumb = 28;

// When the code asks a box.
enum class Asked {
  always,
  // Only while it shows something: a material slot that holds a material, a slot of a material's
  // missions that names one, the marker of a mission that is not locked (the locked look has no
  // box of its own, so that it can't be picked).
  while_shown,
};

// One box that a screen's code tests, by its path from the screen's clip. A path that ends in "*"
// stands for every child there, the way a list asks each of the buttons that it has built.
struct TapBox {
  std::string path;
  Asked asked = Asked::always;
  // Where the code first asks whether the tap is inside a view (a list's, the map's): that view.
  // Only what lies inside it takes a tap.
  std::string view = {};
};
using TapTable = std::vector<TapBox>;

struct Box {
  std::string path;
  Rect rect;  // What takes a tap.
  // False where a view cuts the box. It is on its way in or out, and may be thinner than a thumb.
  bool whole = true;
};

std::string describe(const Box& box) {
  std::ostringstream line;
  line << box.path << " " << box.rect.width() << " x " << box.rect.height() << " at "
       << box.rect.left << ", " << box.rect.top;
  return line.str();
}

bool holds(const Rect& outer, const Rect& inner) { return outer.clipped(inner) == inner; }

bool shown(const Clip& clip) { return clip.alpha != 0 && !clip.bounds().empty(); }

// The clips at a path, which reads as the clips' own paths do: a clip that its parent does not name
// goes by its class, and "*" stands for every child.
std::vector<const Clip*> clips_at(const Clip& from, std::string_view path) {
  const size_t dot = path.find('.');
  const std::string_view first = path.substr(0, dot);
  std::vector<const Clip*> found;
  for (const auto& child : from.children()) {
    const std::string_view name = child->name().empty() ? child->class_name() : child->name();
    if (first != "*" && first != name) continue;
    if (dot == std::string_view::npos) {
      found.push_back(child.get());
    } else {
      const std::vector<const Clip*> below = clips_at(*child, path.substr(dot + 1));
      found.insert(found.end(), below.begin(), below.end());
    }
  }
  return found;
}

// The boxes of a table that are live now, each where the clips put it.
std::vector<Box> live_boxes(const Clip& screen, const TapTable& table) {
  std::vector<Box> boxes;
  for (const TapBox& tap_box : table) {
    int whole_boxes = 0;
    for (const Clip* clip : clips_at(screen, tap_box.path)) {
      if (tap_box.asked == Asked::while_shown && !shown(*clip)) continue;
      Box box = {clip->path(), clip->bounds()};
      if (!tap_box.view.empty()) {
        const Rect view = screen.child(tap_box.view).bounds();
        box.whole = holds(view, box.rect);
        box.rect = view.clipped(box.rect);
        if (box.rect.width() <= 0 || box.rect.height() <= 0) continue;
      }
      whole_boxes += box.whole;
      boxes.push_back(box);
    }
    // A box that the screen lacks, or a list that shows none of its buttons whole, is a fault too.
    if (tap_box.asked == Asked::always && whole_boxes == 0) {
      ADD_FAILURE() << screen.path() << " shows no " << tap_box.path;
    }
  }
  return boxes;
}

void expect_fit_for_a_thumb(const Clip& screen, const std::string& where, const TapTable& table) {
  SCOPED_TRACE(where);
  const std::vector<Box> boxes = live_boxes(screen, table);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    if (box.whole) {
      EXPECT_GE(std::min(box.rect.width(), box.rect.height()), thumb) << describe(box);
    }
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Rect& other = boxes[j].rect;
      if (holds(box.rect, other) || holds(other, box.rect)) continue;
      EXPECT_FALSE(box.rect.touches(other)) << describe(box) << " and " << describe(boxes[j]);
    }
  }
}

// Six material slots, named by their stem and 01 to 06, each asked while it holds a material.
void add_material_slots(TapTable& table, const std::string& stem) {
  for (int slot = 1; slot <= material_slots; ++slot) {
    table.push_back({numbered(stem, slot), Asked::while_shown});
  }
}

// From the title's clip (front_screens.cpp).
const TapTable title = {{"ui_window_delete_save"}, {"touch_area"}};
const TapTable delete_save = {{"ui_window_delete_save.btn_yes"}, {"ui_window_delete_save.btn_no"}};

// From the hub's clip. The hub asks its help button on every screen while no window is open and
// no help page shows (hub.cpp); a help page takes every tap of the hangar.
const TapTable help_page = {{"ui_mainmenu_tutorial"}};

const TapTable how_to_play = {
    {"btn_tutorial"}, {"ui_mainmenu_tutorial_act.btn_back"}, {"ui_mainmenu_tutorial_act.main"}};

// The shell's navigation (shells.cpp) and the body's slots (equip_screen.cpp).
const TapTable equip = {{"btn_tutorial"},
                        {"ui_mainmenu_equip.btn_custom"},
                        {"ui_mainmenu_equip.btn_shop"},
                        {"ui_mainmenu_equip.btn_mission"},
                        {"ui_mainmenu_equip.main.armor_icons.select_area"},
                        {"ui_mainmenu_equip.main.wep1_icons.main"},
                        {"ui_mainmenu_equip.main.wep2_icons.main"}};

// A list window (list_window.cpp): its back button, its view and the buttons inside that.
TapTable list_window(const std::string& list) {
  return {{list + ".btn_back"},
          {list + ".windowmask"},
          {list + ".main.*", Asked::always, list + ".windowmask"}};
}

TapTable custom() {
  const std::string main = "ui_mainmenu_custom.main.";
  TapTable table = {{"btn_tutorial"},       {main + "btn_back"},
                    {main + "btn_upgrade"}, {main + "btn_lv_up"},
                    {main + "btn_lv_down"}, {main + "armor_icons.select_area"}};
  for (const std::string suffix : row_suffixes) {
    table.push_back({main + "row_" + suffix + ".btn_up_" + suffix});
    table.push_back({main + "row_" + suffix + ".btn_down_" + suffix});
  }
  return table;
}

// The upgrade window (upgrade_window.cpp) and its materials (item_views.cpp), which ask where a
// material drops.
TapTable upgrade() {
  const std::string window = std::string(HangarDriver::upgrade_window).append(".");
  TapTable table = {{"btn_tutorial"}, {window + "btn_back"}, {window + "main.btn_ok"}};
  add_material_slots(table, window + "main.parts");
  return table;
}

// The missions where a material drops (mission_windows.cpp), one slot for each.
TapTable material_missions() {
  // As many as a material has missions to drop in.
  constexpr int slots = std::tuple_size_v<decltype(Record::drop_mission)::value_type>;
  TapTable table = {{"ui_matelmissionselect.btn_back"}};
  for (int slot = 1; slot <= slots; ++slot) {
    table.push_back({numbered("ui_matelmissionselect.btn", slot), Asked::while_shown});
  }
  return table;
}

// The shop's two shelves and its list (shop.cpp).
const TapTable shop = {{"btn_tutorial"},
                       {"ui_mainmenu_shop.main.btn_weps"},
                       {"ui_mainmenu_shop.main.btn_armor"},
                       {"ui_mainmenu_shop.main.btn_back"}};

// Unlike the equip lists, the shop's leaves the hub's help button live.
TapTable shop_list() {
  TapTable table = list_window(HangarDriver::shop_list);
  table.push_back({"btn_tutorial"});
  return table;
}

// While a purchase is asked, its sheet takes the list's taps, and its materials ask where they
// drop.
TapTable purchase() {
  const std::string sheet = std::string(HangarDriver::purchase_sheet).append(".");
  TapTable table = {{"btn_tutorial"},
                    {std::string(HangarDriver::shop_list) + ".btn_back"},
                    {sheet + "btn_yes"},
                    {sheet + "btn_no"}};
  add_material_slots(table, sheet + "needmatels");
  return table;
}

// The error window (small_windows.cpp) holds the list still, but not the hub or the sheet's
// materials.
TapTable refused_purchase() {
  TapTable table = {{"btn_tutorial"}, {"ui_window_error.main.btn_ok"}};
  add_material_slots(table, std::string(HangarDriver::purchase_sheet) + ".needmatels");
  return table;
}

// The map asks its markers only for a tap inside its view (mission_map.cpp).
TapTable mission_map() {
  const std::string main = "ui_mainmenu_mission.main.";
  TapTable table = {{"btn_tutorial"}, {main + "btn_back"}, {main + "fieldmask"}};
  for (int mission = 1; mission <= mission_count; ++mission) {
    table.push_back(
        {numbered(main + "fieldmap.stg_mission", mission), Asked::while_shown, main + "fieldmask"});
  }
  return table;
}

// The start window (mission_windows.cpp) holds the map, but not its back button.
const TapTable mission_start = {{"btn_tutorial"},
                                {"ui_mainmenu_mission.main.btn_back"},
                                {"ui_missionstart.main.btn_yes"},
                                {"ui_missionstart.main.btn_no"}};

// From the battle manager's clip: the HUD (ui_main.cpp, pause.cpp). The vital gauge takes a tap
// only once the rage is full, but it is measured all the same, as it never moves. The pause menu
// takes only its own taps.
const TapTable battle = {{"ui_main.wepicons.icons_wep1"},
                         {"ui_main.wepicons.icons_wep2"},
                         {"ui_main.btn_reload"},
                         {"ui_main.ui_vital"},
                         {"ui_main.ui_pause_menu.btn_pause"}};
const TapTable pause = {{"ui_main.ui_pause_menu.btn_resume"},
                        {"ui_main.ui_pause_menu.btn_lightmode"},
                        {"ui_main.ui_pause_menu.btn_return"}};
const TapTable retire = {{"ui_main.ui_pause_menu.retire_decision.btn_yes"},
                         {"ui_main.ui_pause_menu.retire_decision.btn_no"}};
const TapTable continue_offer = {{"ui_main.ui_continue.btn_yes"}, {"ui_main.ui_continue.btn_no"}};

// From the result screen's clip (result.cpp): a tap on the page finishes it, and only a finished
// page of items takes its buttons.
const TapTable result = {{"main"}};
const TapTable result_items = {{"main"}, {"main.btn_retry"}, {"main.btn_back"}};
const TapTable retry = {{"main"}, {"ui_retry.btn_yes"}, {"ui_retry.btn_no"}};

TEST(TapBoxes, TheTitleAndItsQuestion) {
  TestGame game;
  game.tick_until([&] { return game.step() == seq_title; });
  game.tick(40);
  expect_fit_for_a_thumb(game.screen(), "title", title);
  game.tap(game.screen().child("ui_window_delete_save"));
  game.tick(10);
  expect_fit_for_a_thumb(game.screen(), "delete save", delete_save);
}

TEST(TapBoxes, EveryScreenAndWindowOfTheHangar) {
  TestGame game;
  game.global.menu_id = menu_id_tutorial;  // As a new game comes from the title.
  game.enter_hangar([](Progress& progress) {
    std::fill_n(progress.cleared_mission.begin() + 1, 4, 1);
    progress.get_cp = 100;
  });
  HangarDriver hangar(game);
  const Clip& hub = hangar.hub();
  hangar.settle();
  expect_fit_for_a_thumb(hub, "how to play", how_to_play);
  hangar.press({300, 150});
  expect_fit_for_a_thumb(hub, "first help page", help_page);
  hangar.open_screen(menu_id_equip);
  expect_fit_for_a_thumb(hub, "equip", equip);
  hangar.press("btn_tutorial");
  expect_fit_for_a_thumb(hub, "help", help_page);
  hangar.press({300, 150});

  hangar.press("ui_mainmenu_equip.main.armor_icons.select_area");
  expect_fit_for_a_thumb(hub, "armor list", list_window("armorselect"));
  hangar.press("armorselect.btn_back");
  hangar.press("ui_mainmenu_equip.main.wep1_icons.main");
  expect_fit_for_a_thumb(hub, "weapon list", list_window("wepselect_a"));
  hangar.press("wepselect_a.btn_back");

  hangar.open_screen(menu_id_custom);
  expect_fit_for_a_thumb(hub, "custom", custom());
  hangar.press("ui_mainmenu_custom.main.btn_upgrade");
  expect_fit_for_a_thumb(hub, "upgrade", upgrade());
  hangar.press(hangar.at(HangarDriver::upgrade_window).child("main.parts01").bounds().center());
  expect_fit_for_a_thumb(hub, "where a material drops", material_missions());
  hangar.press("ui_matelmissionselect.btn_back");
  hangar.press(std::string(HangarDriver::upgrade_window) + ".btn_back");

  hangar.open_screen(menu_id_shop);
  expect_fit_for_a_thumb(hub, "shop", shop);
  hangar.press("ui_mainmenu_shop.main.btn_weps");
  expect_fit_for_a_thumb(hub, "shop list", shop_list());
  hangar.press(
      hangar.at(HangarDriver::shop_list).child("main").children().at(1)->bounds().center());
  expect_fit_for_a_thumb(hub, "purchase", purchase());
  hangar.press(std::string(HangarDriver::purchase_sheet) + ".btn_yes");
  expect_fit_for_a_thumb(hub, "error", refused_purchase());
  hangar.dismiss_error();
  hangar.press(std::string(HangarDriver::purchase_sheet) + ".btn_no");
  hangar.press(std::string(HangarDriver::shop_list) + ".btn_back");

  hangar.open_screen(menu_id_mission);
  expect_fit_for_a_thumb(hub, "map", mission_map());
  hangar.pick_marker(2);
  expect_fit_for_a_thumb(hub, "mission start", mission_start);
}

TEST(TapBoxes, TheBattleItsPauseAndItsEnd) {
  TestGame game({.ads = true});
  game.enter_battle(1);
  game.tick(60);
  const Clip& manager = game.screen();
  expect_fit_for_a_thumb(manager, "battle", battle);
  Clip& hud = manager.child("ui_main");
  game.tap(hud.child("ui_pause_menu.btn_pause"));
  game.tick(10);
  expect_fit_for_a_thumb(manager, "pause", pause);
  game.tap(hud.child("ui_pause_menu.btn_return"));
  game.tick(10);
  expect_fit_for_a_thumb(manager, "retire", retire);
  game.tap(hud.child("ui_pause_menu.retire_decision.btn_no"));
  game.tick(10);
  game.tap(hud.child("ui_pause_menu.btn_resume"));
  game.tick(10);
  game.global.p_life = 0;
  game.tick_until([&] { return hud.child("ui_continue").current_frame() == window_frame::open; });
  expect_fit_for_a_thumb(manager, "continue", continue_offer);
  game.tap(hud.child("ui_continue.btn_no"));

  game.tick_until([&] { return game.step() == seq_result; });
  game.tick(60);
  const Clip& result_screen = *game.sequence().mission_result;
  expect_fit_for_a_thumb(result_screen, "result", result);
  game.tap({300, 20});  // A blank spot of the page.
  game.tick(60);
  expect_fit_for_a_thumb(result_screen, "result's items", result_items);
  game.tap(result_screen.child("main.btn_retry"));
  game.tick(10);
  expect_fit_for_a_thumb(result_screen, "retry", retry);
}

}  // namespace
}  // namespace sortie
