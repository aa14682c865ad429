/*
 * Shows the equipped armor and weapons and turns a tap on a slot into a request, which the
 * matching list answers.
 */
#include "hangar/equip_screen.h"

#include "hangar/item_views.h"

namespace sortie {

void ui_mainmenu_equip_main::set_up() {
  drop_list_requests();
  show();
}

void ui_mainmenu_equip_main::main_script() {
  if (!list_requested() && !global.tutorial_now) take_taps();
  // Drawn in each pass, even while a list is up, so a pick shows without any message from the
  // list.
  show();
}

void ui_mainmenu_equip_main::take_taps() {
  if (tapped("armor_icons.select_area")) global.set_armor_flg = ListRequest::open;
  if (tapped("wep1_icons.main")) global.set_wep_flg = WeaponListRequest::arm1;
  if (tapped("wep2_icons.main")) global.set_wep_flg = WeaponListRequest::arm2;
}

void ui_mainmenu_equip_main::show() {
  show_equipment(armor_icons, global);
  show_weapon_card(wep1_icons, global.wep1_id);
  show_weapon_card(wep2_icons, global.wep2_id);
}

}  // namespace sortie
