/*
 * Moves the screens, the navigation bar and the title in and out as `global.menu_id` changes. Each
 * clip is a small state machine on its own timeline: it waits on a watch frame, plays its entrance
 * when its screen is named, holds on a shown frame and plays an exit when another is named. Taps
 * here only write `menu_id`; the clips notice the change when they next reach a frame that tests
 * it.
 */
#include "hangar/shells.h"

namespace sortie {
namespace {

namespace bar_frame {
constexpr int entering = 4;
constexpr int shown = 11;
constexpr int rest = 60;
}  // namespace bar_frame

int bar_exit_to(MenuId screen) {
  switch (screen) {
    case menu_id_mission:
      return 25;
    case menu_id_shop:
      return 35;
    case menu_id_custom:
      return 45;
    // Screens without an exit of their own, such as the tutorial, share this one.
    default:
      return 14;
  }
}

// The section's offsets are added to its first frame: the shop's starts at 30, so it is shown at
// 32, leaves from 34 and is gone at 35.
struct TitleSection {
  // Counted from the first frame.
  static constexpr int shown = 2;
  static constexpr int leaving = 4;
  static constexpr int gone = 5;

  MenuId screen;
  int first_frame;
};

constexpr TitleSection title_sections[] = {{menu_id_equip, 10},
                                           {menu_id_custom, 20},
                                           {menu_id_shop, 30},
                                           {menu_id_mission, 40},
                                           {menu_id_tutorial, 50}};
constexpr int title_rest_frame = 90;

}  // namespace

void ScreenShell::on_frame(int frame) {
  if (frame == frame_watch && chosen()) goto_and_play(shell_frame::opening);
  if (frame == frame_repeat) loop_to(frame_watch);
  if (frame == shell_frame::shown && !chosen()) goto_and_play(shell_frame::closing);
  // Shown and shown again alternate, so `chosen` is tested over and over while the screen is up.
  if (frame == shell_frame::shown_again) goto_and_play(shell_frame::shown);
  if (frame == shell_frame::closed) loop_to(frame_watch, shell_frame::rest);
}

void ui_mainmenu_equip::on_frame(int frame) {
  // The base runs before the taps are read, so a tap starts the closing only when the shown frame
  // comes round again.
  ScreenShell::on_frame(frame);
  if (frame != shell_frame::shown || list_requested() || global.tutorial_now) return;
  if (tapped("btn_custom")) global.menu_id = menu_id_custom;
  if (tapped("btn_shop")) global.menu_id = menu_id_shop;
  if (tapped("btn_mission")) global.menu_id = menu_id_mission;
}

void ui_mainmenu_mission::on_frame(int frame) {
  // Returning here keeps the base from handling this frame with its own jump.
  if (frame == shell_frame::shown_again) return loop_to(shell_frame::shown);
  if (frame == shell_frame::opened) global.mission_start = MissionStart::map_open;
  // Set before the base starts the closing. The map's script takes picks and pans only in
  // `map_open`, so it stops as the screen leaves.
  if (frame == shell_frame::shown && !chosen()) global.mission_start = MissionStart::hub_open;
  ScreenShell::on_frame(frame);
}

void ui_mainmenu_tutorial_act::on_frame(int frame) {
  // The back button lies on the page, so a tap on it hits both. It clicks once all the same: two
  // clicks started together would add up to more than full scale.
  if (frame == shell_frame::shown && (tapped("btn_back") || tapped("main"))) {
    global.menu_id = menu_id_equip;
    global.ctlr_se("se_ui_click01");
  }
  // The base runs last here, so a tap starts the closing in this same frame.
  ScreenShell::on_frame(frame);
}

void ui_mainmenu_equip_btns::on_frame(int frame) {
  const bool wanted = global.menu_id == menu_id_equip;
  if (frame == frame_watch && wanted) goto_and_play(bar_frame::entering);
  if (frame == frame_repeat) loop_to(frame_watch, bar_frame::rest);
  if (frame == bar_frame::shown && !wanted) goto_and_play(bar_exit_to(global.menu_id));
}

void ui_mainmenu_title::on_frame(int frame) {
  if (frame == frame_repeat) return loop_to(frame_watch, title_rest_frame);
  for (const auto& [screen, first] : title_sections) {
    const bool wanted = global.menu_id == screen;
    if (frame == frame_watch && wanted) goto_and_play(first);
    if (frame == first + TitleSection::shown && !wanted) {
      goto_and_play(first + TitleSection::leaving);
    }
    if (frame == first + TitleSection::gone) loop_to(frame_watch, title_rest_frame);
  }
}

}  // namespace sortie
