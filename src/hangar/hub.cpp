/*
 * Steers the hangar from a frame handler, which is added in frame 2 and removed in frame 3. Each
 * run first checks hangar_runs() and, once that fails, hands over and does nothing else. Otherwise
 * it works through the requests in the global record. The error, material and start windows are
 * started only from their closed frame, so a request that stands for many frames doesn't restart
 * them.
 */
#include "hangar/hub.h"

#include "core/sequence.h"
#include "core/window.h"
#include "hangar/equip_lists.h"
#include "hangar/mission_windows.h"
#include "hangar/rules.h"
#include "hangar/shells.h"
#include "hangar/upgrade_window.h"

namespace sortie {
namespace {

constexpr int frame_running = 2;
constexpr int frame_ended = 3;
constexpr int full_rage = 500;

}  // namespace

void ui_mainmenu::on_frame(int frame) {
  if (frame == frame_setup) set_up();
  if (frame == frame_running) handler_ = add_frame_handler([this] { menu_main_script(); });
  if (frame == frame_ended) remove_frame_handler(handler_);
}

void ui_mainmenu::set_up() {
  global.ctlr_bgm("mu_inter01");
  // Needed before the handler first runs: a mission_start left at confirmed would make
  // hangar_runs() false and end the hangar at once.
  global.mission_start = MissionStart::hub_open;
  global.ui_warning_flg = Warning::none;
  global.p_rage = 0;
  global.p_rage_max = full_rage;
  global.open_subwindow_flg = false;
  unlock_arms(global);
}

void ui_mainmenu::menu_main_script() {
  if (!hangar_runs()) return hand_over();
  global.ui_cpwindow_on = global.menu_id == menu_id_shop || global.menu_id == menu_id_custom;
  global.ui_costwindow_on = global.menu_id == menu_id_equip;
  ctrl_error_window();
  if (marks_may_have_changed()) ctrl_new_icon();
  ctrl_tutorial();
  show_new_icon();
  ctrl_limits();
  ctrl_matel_missionselect();
  ctrl_missionstart();
}

void ui_mainmenu::hand_over() {
  global.ctlr_bgm(mu_stop);
  // A value beyond confirmed also stops the hangar, but leaves the sequence where it is.
  if (global.mission_start == MissionStart::confirmed) global.main_sequence->advance_sequence();
  goto_and_play(frame_ended);
}

void ui_mainmenu::ctrl_error_window() {
  if (global.ui_error_flg == ui_error_none) return;
  if (error_window.current_frame() == window_frame::closed) {
    error_window.goto_and_play(window_frame::opening);
  }
  // The error number doubles as the frame of the message, and is applied in each run, so a new
  // error replaces the text of an open window.
  error_window.child("main").goto_and_stop(global.ui_error_flg);
}

// Each of these frames is passed once: as the equip screen opens, and as the other two close.
bool ui_mainmenu::marks_may_have_changed() const {
  // Looked up anew each time and allowed to be null, because the shell holds its content only
  // while the custom screen shows.
  const Clip* upgrade_window = custom_shell.find("main.ui_armor_upgrade");
  return equip_shell.current_frame() == shell_frame::opened ||
         armorselect.current_frame() == list_frame::faded ||
         (upgrade_window && upgrade_window->current_frame() == ui_armor_upgrade::frame_fading);
}

void ui_mainmenu::ctrl_new_icon() {
  global.new_wep_a_flg = mark_new_offers(global, weapon_catalog);
  global.new_armor_flg = mark_new_offers(global, armor_catalog);
  global.new_armorup_flg = can_upgrade(global);
}

void ui_mainmenu::show_new_icon() {
  shop_mark.set_visible(global.new_wep_a_flg || global.new_armor_flg);
  custom_mark.set_visible(global.new_armorup_flg);
}

void ui_mainmenu::ctrl_tutorial() {
  // 0 means unread. A tap on the help button merely resets it, and the next check opens the page
  // just as on a first visit, then sets 1 so that it opens once.
  int& page_read = global.read_tutorial[global.menu_id];
  if (!global.open_subwindow_flg && !global.tutorial_now && global.tapped(btn_tutorial)) {
    page_read = 0;
  }
  if (page_read == 0 && global.menu_id != menu_id_tutorial) {
    help_popup.goto_and_play(window_frame::opening);
    page_read = 1;
  }
  // Worked out after the popup may have been started, so the screens' scripts, which run later,
  // find the flag up to date.
  global.tutorial_now = help_popup.current_frame() != window_frame::closed;
  if (!global.tutorial_now) return;

  help_popup.child("main").goto_and_stop(global.menu_id);
  if (help_popup.current_frame() == window_frame::open && global.tapped(help_popup)) {
    help_popup.goto_and_play(window_frame::closing);
  }
}

void ui_mainmenu::ctrl_limits() { global.get_cp = std::clamp(global.get_cp, 0, most_credits); }

void ui_mainmenu::ctrl_matel_missionselect() {
  if (global.matel_mission_id != 0 && material_window.current_frame() == window_frame::closed) {
    material_window.goto_and_play(window_frame::opening);
  }
}

void ui_mainmenu::ctrl_missionstart() {
  const bool wanted = global.mission_start == MissionStart::chosen;
  if (start_window.current_frame() == start_frame::closed) {
    if (wanted && global.ui_error_flg == ui_error_none) {
      start_window.goto_and_play(start_frame::opening);
    }
  } else if (start_window.current_frame() == start_frame::open) {
    // A withdrawn request closes the window before its script can run again.
    if (!wanted) return start_window.goto_and_play(start_frame::closing);
    start_window.child<ui_missionstart_main>("main").main_script();
  }
}

}  // namespace sortie
