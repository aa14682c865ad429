/*
 * Puts weapons, armors and materials on clips for whichever screen asks. Ids count from 0 but
 * frames from 1, so weapon and armor pictures use id + 1, while a material's id is its frame as it
 * stands. The functions write to the clips they are given, and the values come from the catalog
 * tables and the global record. Only the material icon also listens for taps.
 */
#include "hangar/item_views.h"

#include "hangar/rules.h"

namespace sortie {
namespace {

struct StatusRow {
  std::string_view field;
  Parameter parameter;
  // A pointer to member picks the armor's value table, so one loop can fill all the texts.
  BySetting Armor::*values;
};

constexpr StatusRow status_rows[] = {
    {"param_life", param_life, &Armor::armor_param_life},
    {"param_sld", param_sld, &Armor::armor_param_sld},
    {"param_resld", param_resld, &Armor::armor_param_resld},
    {"param_bst", param_bst, &Armor::armor_param_bst},
    {"param_pwr", param_pwr, &Armor::armor_param_pwr},
    {"param_rebst", param_rebst, &Armor::armor_param_rebst},
};

// Lies outside the watch loop of frames 2 and 3, so an icon resting here no longer checks for
// taps.
constexpr int icon_deaf_frame = 4;
constexpr Color enough_color = rgb(0xffffff);
constexpr Color shortage_color = rgb(0xff0000);

void describe_weapon(const Clip& owner, int weapon) {
  owner.child("wep_names").goto_and_stop(weapon + 1);
  owner.text("wep_cost").set(weapons[weapon].equipcost_wep_a);
}

}  // namespace

void show_weapon_card(Clip& card, int weapon) {
  card.goto_and_stop(weapon + 1);
  describe_weapon(card, weapon);
}

void show_weapon_button(const Clip& button, int weapon) {
  button.child("main").goto_and_stop(weapon + 1);
  describe_weapon(button, weapon);
}

void show_armor_button(const Clip& button, int armor) {
  button.child("main").goto_and_stop(armor + 1);
  button.child("armor_names").goto_and_stop(armor + 1);
}

void show_armor(Clip& armor_icons, int armor) {
  armor_icons.child<ui_armor_status>("armor_info").main_script(armor + 1);
  armor_icons.child("main").goto_and_stop(armor + 1);
}

void show_equipment(Clip& armor_icons, const Progress& progress) {
  // The portrait goes first, since both arms are looked up inside it.
  show_armor(armor_icons, progress.armor_id);
  armor_icons.child("main.arm1").goto_and_stop(progress.wep1_id + 1);
  armor_icons.child("main.arm2").goto_and_stop(progress.wep2_id + 1);
}

void ui_armor_status::main_script(int armor_frame) {
  const int armor = armor_frame - 1;
  for (const auto& [field, parameter, values] : status_rows) {
    // Settings count from 1 and the table from 0: setting 3 reads entry 2, and a setting of 0
    // reads entry 0 like setting 1.
    const int setting = std::clamp(setting_of(global, armor, parameter), 1, top_setting);
    text(field).set((armors[armor].*values)[setting - 1]);
  }
  text("lockrange_max").set(armors[armor].armor_range);
  text("cost_max").set(capacity_of(global, armor));
  child("armor_names").goto_and_stop(armor_frame);
  child("text_armorinfo").goto_and_stop(armor_frame);
}

void ui_icon_upgradeparts::show(MaterialNeed need) {
  // An empty slot has id 0 and is hidden, but the lines below still run, so get_matels needs an
  // entry 0.
  set_visible(need.id != 0);
  const int held = global.get_matels[need.id];
  item_main.goto_and_stop(need.id);
  item_name.goto_and_stop(need.id);
  nums_need.set(need.count);
  nums_get.set(held);
  // Holding exactly the needed count is enough: 5 of 5 is white, 4 of 5 red.
  nums_get.set_color(held < need.count ? shortage_color : enough_color);
}

void ui_icon_upgradeparts::ignore_taps() { goto_and_stop(icon_deaf_frame); }

void ui_icon_upgradeparts::on_frame(int frame) {
  if (frame == frame_watch && !global.open_subwindow_flg && alpha != 0 && global.tapped(*this)) {
    // show() set this frame to the material's id, so the icon needs no field to remember it.
    global.matel_mission_id = item_main.current_frame();
  }
}

MaterialSlots::MaterialSlots(const Clip& owner, std::string_view stem) {
  for (int slot = 0; slot < material_slots; ++slot) {
    icons_[slot] = &owner.child<ui_icon_upgradeparts>(numbered(stem, slot + 1));
  }
}

void MaterialSlots::show(const Materials& materials) {
  for (int slot = 0; slot < material_slots; ++slot) icons_[slot]->show(materials[slot]);
}

void MaterialSlots::ignore_taps() {
  for (ui_icon_upgradeparts* icon : icons_) icon->ignore_taps();
}

}  // namespace sortie
