/*
 * Drives the armor upgrade window frame by frame. The outer clip notes the level at the opening
 * and compares it with the current one on each open frame before the content runs. The content
 * spends the materials, so a gain is seen on the next such frame, which starts the closing.
 */
#include "hangar/upgrade_window.h"

#include "core/window.h"
#include "hangar/rules.h"
#include "hangar/small_windows.h"

namespace sortie {
namespace {

constexpr int body_closing_frame = 3;
constexpr int ok_dim = 1;
constexpr int ok_live = 2;

}  // namespace

void ui_armor_upgrade::on_frame(int frame) {
  if (frame == window_frame::closed) armor_upgrade = false;
  if (frame == window_frame::opening) temp_armorlv = global.armor_lv[global.armor_id];
  if (frame == window_frame::open && !global.open_subwindow_flg) wait();
  if (frame == looping_window_closing) child<ui_armor_upgrade_main>("main").close();
}

void ui_armor_upgrade::wait() {
  // Opened at level 3, an upgrade to 4 makes this true.
  armor_upgrade = temp_armorlv < global.armor_lv[global.armor_id];
  if (armor_upgrade || tapped("btn_back")) goto_and_play(looping_window_closing);
  if (hangar_runs()) child<ui_armor_upgrade_main>("main").main_script();
}

void ui_armor_upgrade_main::on_frame(int frame) {
  if (frame != frame_setup) return;
  text("nums_nextlv").set(global.armor_lv[global.armor_id] + 1);
  show();
}

void ui_armor_upgrade_main::main_script() {
  if (global.tutorial_now) return;
  // Drawn before the tap is handled, so a new level shows a frame later at the earliest.
  show();
  if (global.tapped(btn_ok)) upgrade_armor(global);
}

void ui_armor_upgrade_main::close() {
  parts.ignore_taps();
  goto_and_stop(body_closing_frame);
}

void ui_armor_upgrade_main::show() {
  parts.show(next_upgrade(global));
  // At the top level the button keeps its frame.
  if (global.armor_lv[global.armor_id] < top_armor_level) {
    btn_ok.goto_and_stop(can_upgrade(global) ? ok_live : ok_dim);
  }
}

}  // namespace sortie
