/*
 * Runs the tuning of the equipped armor. In each pass of the screen's loop armor_custom() takes
 * the taps, calls clamp_settings() and redraws, in that order, so a tap shows in the frame it is
 * made. The constructor builds one Row of controls per Parameter, and tune() and show() walk the
 * same rows. Settings, level and credits live in the global record; the screen keeps only the rows
 * and references to its clips.
 */
#include "hangar/custom_screen.h"

#include <utility>

#include "core/window.h"
#include "hangar/rules.h"

namespace sortie {
namespace {

constexpr int look_live = 1;
constexpr int look_dim = 2;
constexpr int effect_start_frame = 2;
constexpr double bar_scale_per_step = 0.1;
constexpr double dim_text_alpha = 0.4;

// A tuning button and, where it has one, the text of what it does to the credits.
void show_step(Clip& button, Clip* amount, int credits, bool possible) {
  button.goto_and_stop(possible ? look_live : look_dim);
  if (!amount) return;
  amount->as<TextField>().set(credits);
  amount->alpha = possible ? 1 : dim_text_alpha;
}

}  // namespace

// Buttons and bars must exist and are held by reference. The texts come from find() and may be
// null, which show_row() and show_step() check before use.
ui_mainmenu_custom_main::Row::Row(const Clip& owner, Parameter tuned, const std::string& suffix)
    : parameter(tuned),
      btn_up(owner.child("btn_up_" + suffix)),
      btn_down(owner.child("btn_down_" + suffix)),
      bar(owner.child("bar_" + suffix)),
      bar_limit(owner.child("bar_" + suffix + "_limit")),
      nums_lv(owner.find("nums_lv_" + suffix)),
      nums_upcost(owner.find("nums_upcost_" + suffix)),
      nums_downcost(owner.find("nums_downcost_" + suffix)) {}

ui_mainmenu_custom_main::ui_mainmenu_custom_main(const ClipInit& init) : ScreenBody(init) {
  for (int row = 0; row < parameter_count; ++row) {
    const std::string suffix = row_suffixes[row];
    // The row's index becomes its Parameter, so row_suffixes has to keep the order of that enum.
    rows_.emplace_back(child("row_" + suffix), static_cast<Parameter>(row), suffix);
  }
}

void ui_mainmenu_custom_main::set_up() {
  drop_list_requests();
  show();  // On a first visit the help page holds the updates back.
}

void ui_mainmenu_custom_main::armor_custom() {
  if (!global.open_subwindow_flg) {
    // An upgrade window in any frame but closed holds back the taps, while the drawing behind it
    // goes on.
    const bool upgrade_flg = upgrade_window.current_frame() != window_frame::closed;
    if (!upgrade_flg) take_taps();
    clamp_settings(global);
    show();
  }
  // The exchange clears the flag as it reads it, so one upgrade plays the effect once.
  if (std::exchange(upgrade_window.armor_upgrade, false)) {
    child("ef_armor_lvup").goto_and_play(effect_start_frame);
  }
  child("icon_new").set_visible(global.new_armorup_flg);
}

void ui_mainmenu_custom_main::take_taps() {
  if (!list_requested() && global.ui_error_flg == ui_error_none) {
    tune();
    step_level();
    if (level() < top_armor_level && global.tapped(btn_upgrade)) {
      upgrade_window.goto_and_play(window_frame::opening);
    }
    if (tapped("btn_back")) global.menu_id = menu_id_equip;
  }
  if (global.set_wep_flg == WeaponListRequest::idle && tapped("armor_icons.select_area")) {
    global.set_armor_flg = ListRequest::open;
  }
}

void ui_mainmenu_custom_main::tune() {
  for (const Row& row : rows_) {
    // A setting is only touched after a tap on its button, and the credits are noted only if the
    // change was accepted.
    if ((global.tapped(row.btn_up) && raise_setting(global, row.parameter)) ||
        (global.tapped(row.btn_down) && lower_setting(global, row.parameter))) {
      global.save_data.note_credits(global.get_cp);
    }
  }
}

// Free levels, for trying things out. The two buttons are not drawn.
void ui_mainmenu_custom_main::step_level() {
  if (level() < top_armor_level && tapped("btn_lv_up")) ++level();
  if (level() > 0 && tapped("btn_lv_down")) --level();
}

void ui_mainmenu_custom_main::show() {
  show_equipment(armor_icons, global);
  text("nums_armorlv").set(level());
  btn_upgrade.goto_and_stop(level() < top_armor_level ? look_live : look_dim);
  for (const Row& row : rows_) show_row(row);
}

void ui_mainmenu_custom_main::show_row(const Row& row) {
  const int setting = setting_of(global, global.armor_id, row.parameter);
  const int price = raise_price(global, row.parameter);
  const int refund = lowering_refund(global, row.parameter);
  row.bar.scaleX = setting * bar_scale_per_step;
  row.bar_limit.scaleX = setting_limit(global, row.parameter) * bar_scale_per_step;
  if (row.nums_lv) row.nums_lv->as<TextField>().set(setting);
  // A price of 300 is shown as -300, and the button is live with exactly 300 credits but dim with
  // 299. A price of 0 or less also dims it.
  show_step(row.btn_up, row.nums_upcost, -price, price > 0 && price <= global.get_cp);
  show_step(row.btn_down, row.nums_downcost, refund, refund > 0);
}

}  // namespace sortie
