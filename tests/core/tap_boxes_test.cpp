// Every box that the game tests for a tap, on every screen and window, measured as the game builds
// them: at least 28 on a side, and none overlapping another that is live at the same time. A box
// that wholly holds others (a page, a window, the list's view) is the ground they stand on.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/window.h"
#include "hangar/list_window.h"
#include "support/hangar_driver.h"
#include "support/test_game.h"

namespace sortie {
namespace {

constexpr double thumb = 28;

struct Box {
  std::string path;
  Rect rect;
};

std::string describe(const Box& box) {
  std::ostringstream line;
  line << box.path << " " << box.rect.width() << " x " << box.rect.height() << " at "
       << box.rect.left << ", " << box.rect.top;
  return line.str();
}

bool holds(const Rect& outer, const Rect& inner) { return outer.clipped(inner) == inner; }

// A list's button takes a tap only inside the list's view, and one that is scrolled partly out of
// it is on its way somewhere; the view itself is measured.
std::optional<Rect> live_part(const Clip& clip) {
  const Rect box = clip.bounds();
  if (!dynamic_cast<const ItemButton*>(&clip)) return box;
  for (const Clip* up = clip.parent(); up; up = up->parent()) {
    if (const Clip* view = up->find("windowmask")) {
      if (holds(view->bounds(), box)) return box;
      return std::nullopt;
    }
  }
  return box;
}

constexpr Point off_stage = {-1000, -1000};

// Lets some frames run while the game asks of every box whether it was tapped, and answers as if
// there was a tap at `where`: by default one that hits nothing, but a page that only wakes its
// buttons when it is tapped needs its own spot.
std::vector<Box> live_boxes(TestGame& game, Point where, int frames = 3) {
  std::map<const Clip*, Box> seen;
  game.global.tap_probe = [&](const Clip& clip) {
    if (const auto part = live_part(clip)) seen[&clip] = {clip.path(), *part};
    return clip.hit_test(where);
  };
  game.tick(frames);
  game.global.tap_probe = nullptr;
  std::vector<Box> boxes;
  for (const auto& [clip, box] : seen) boxes.push_back(box);
  return boxes;
}

void expect_fit_for_a_thumb(TestGame& game, const std::string& where, Point tap = off_stage) {
  const std::vector<Box> boxes = live_boxes(game, tap);
  EXPECT_FALSE(boxes.empty()) << where;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    EXPECT_GE(std::min(box.rect.width(), box.rect.height()), thumb)
        << where << ": " << describe(box);
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Rect& other = boxes[j].rect;
      if (holds(box.rect, other) || holds(other, box.rect)) continue;
      EXPECT_FALSE(box.rect.touches(other))
          << where << ": " << describe(box) << " and " << describe(boxes[j]);
    }
  }
}

TEST(TapBoxes, TheTitleAndItsQuestion) {
  TestGame game;
  game.tick_until([&] { return game.step() == seq_title; });
  game.tick(40);
  expect_fit_for_a_thumb(game, "title");
  game.tap(game.screen().child("ui_window_delete_save"));
  game.tick(10);
  expect_fit_for_a_thumb(game, "delete save");
}

TEST(TapBoxes, EveryScreenAndWindowOfTheHangar) {
  TestGame game;
  game.global.menu_id = menu_id_tutorial;  // As a new game comes from the title.
  game.enter_hangar([](Progress& progress) {
    std::fill_n(progress.cleared_mission.begin() + 1, 4, 1);
    progress.get_cp = 100;
  });
  HangarDriver hangar(game);
  hangar.settle();
  expect_fit_for_a_thumb(game, "how to play");
  hangar.press({300, 150});
  expect_fit_for_a_thumb(game, "first help page");
  hangar.open_screen(menu_id_equip);
  expect_fit_for_a_thumb(game, "equip");
  hangar.press("btn_tutorial");
  expect_fit_for_a_thumb(game, "help");
  hangar.press({300, 150});

  hangar.press("ui_mainmenu_equip.main.armor_icons.select_area");
  expect_fit_for_a_thumb(game, "armor list");
  hangar.press("armorselect.btn_back");
  hangar.press("ui_mainmenu_equip.main.wep1_icons.main");
  expect_fit_for_a_thumb(game, "weapon list");
  hangar.press("wepselect_a.btn_back");

  hangar.open_screen(menu_id_custom);
  expect_fit_for_a_thumb(game, "custom");
  hangar.press("ui_mainmenu_custom.main.btn_upgrade");
  expect_fit_for_a_thumb(game, "upgrade");
  hangar.press(hangar.at(HangarDriver::upgrade_window).child("main.parts01").bounds().center());
  expect_fit_for_a_thumb(game, "where a material drops");
  hangar.press("ui_matelmissionselect.btn_back");
  hangar.press(std::string(HangarDriver::upgrade_window) + ".btn_back");

  hangar.open_screen(menu_id_shop);
  expect_fit_for_a_thumb(game, "shop");
  hangar.press("ui_mainmenu_shop.main.btn_weps");
  expect_fit_for_a_thumb(game, "shop list");
  hangar.press(
      hangar.at(HangarDriver::shop_list).child("main").children().at(1)->bounds().center());
  expect_fit_for_a_thumb(game, "purchase");
  hangar.press(std::string(HangarDriver::purchase_sheet) + ".btn_yes");
  expect_fit_for_a_thumb(game, "error");
  hangar.dismiss_error();
  hangar.press(std::string(HangarDriver::purchase_sheet) + ".btn_no");
  hangar.press(std::string(HangarDriver::shop_list) + ".btn_back");

  hangar.open_screen(menu_id_mission);
  expect_fit_for_a_thumb(game, "map");
  hangar.pick_marker(2);
  expect_fit_for_a_thumb(game, "mission start");
}

TEST(TapBoxes, TheBattleItsPauseAndItsEnd) {
  TestGame game({.ads = true});
  game.enter_battle(1);
  game.tick(60);
  expect_fit_for_a_thumb(game, "battle");
  Clip& hud = game.screen().child("ui_main");
  game.tap(hud.child("ui_pause_menu.btn_pause"));
  game.tick(10);
  expect_fit_for_a_thumb(game, "pause");
  game.tap(hud.child("ui_pause_menu.btn_return"));
  game.tick(10);
  expect_fit_for_a_thumb(game, "retire");
  game.tap(hud.child("ui_pause_menu.retire_decision.btn_no"));
  game.tick(10);
  game.tap(hud.child("ui_pause_menu.btn_resume"));
  game.tick(10);
  game.global.p_life = 0;
  game.tick_until([&] { return hud.child("ui_continue").current_frame() == window_frame::open; });
  expect_fit_for_a_thumb(game, "continue");
  game.tap(hud.child("ui_continue.btn_no"));

  game.tick_until([&] { return game.step() == seq_result; });
  game.tick(60);
  expect_fit_for_a_thumb(game, "result");
  constexpr Point blank = {300, 20};
  game.tap(blank);
  game.tick(60);
  expect_fit_for_a_thumb(game, "result's items", blank);
  game.tap(game.sequence().mission_result->child("main.btn_retry"));
  game.tick(10);
  expect_fit_for_a_thumb(game, "retry");
}

}  // namespace
}  // namespace sortie
