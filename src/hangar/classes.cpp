/*
 * Ties the class names of the hangar's clips to the C++ types that drive them, filling the
 * ClipClasses it is handed. Names are plain text, so the compiler can't catch a wrong one; they
 * have to agree with the names used elsewhere, such as the button classes that the lists pass to
 * add_button().
 */
#include "hangar/classes.h"

#include "hangar/custom_screen.h"
#include "hangar/equip_lists.h"
#include "hangar/equip_screen.h"
#include "hangar/hub.h"
#include "hangar/mission_map.h"
#include "hangar/mission_windows.h"
#include "hangar/shells.h"
#include "hangar/shop.h"

namespace sortie {

void register_hangar_classes(ClipClasses& classes) {
  classes.add<ui_mainmenu>("ui_mainmenu");
  classes.add<ui_mainmenu_title>("ui_mainmenu_title");
  classes.add<ui_mainmenu_equip_btns>("ui_mainmenu_equip_btns");
  classes.add<ui_mainmenu_tutorial_act>("ui_mainmenu_tutorial_act");
  classes.add<Subwindow>("ui_mainmenu_tutorial");
  classes.add<ui_window_cp>("ui_window_cp");
  classes.add<ui_window_error>("ui_window_error");
  classes.add<ui_armor_status>("ui_armor_status");
  classes.add<ui_icon_upgradeparts>("ui_icon_upgradeparts");
  // ListWindow::add_button() creates its buttons as ItemButton whatever class name it gets, so the
  // names the lists pass, btn_armor and btn_wep1 among them, need this type.
  for (const char* button : {"btn_armor", "btn_wep1", "ui_shop_btn_weps", "ui_shop_btn_armor"}) {
    classes.add<ItemButton>(button);
  }

  classes.add<ui_mainmenu_equip>("ui_mainmenu_equip");
  classes.add<ui_mainmenu_equip_main>("ui_mainmenu_equip_main");
  classes.add<ui_equip_armorselect>("ui_equip_armorselect");
  classes.add<ui_equip_wepselect_a>("ui_equip_wepselect_a");

  // The menu id goes along as an extra argument, which lets one shell type serve both this screen
  // and the shop.
  classes.add<ScreenShell>("ui_mainmenu_custom", menu_id_custom);
  classes.add<ui_armor_status>("tuning_status");
  classes.add<ui_mainmenu_custom_main>("ui_mainmenu_custom_main");
  classes.add<ui_armor_upgrade>("ui_armor_upgrade");
  classes.add<ui_armor_upgrade_main>("ui_armor_upgrade_main");

  classes.add<ScreenShell>("ui_mainmenu_shop", menu_id_shop);
  classes.add<ui_mainmenu_shop_main>("ui_mainmenu_shop_main");
  classes.add<ui_shop_window_shop_main>("ui_shop_window_shop_main");

  classes.add<ui_mainmenu_mission>("ui_mainmenu_mission");
  classes.add<ui_mainmenu_mission_main>("ui_mainmenu_mission_main");
  classes.add<ui_mainmenu_mission_field>("ui_mainmenu_mission_field");
  classes.add<ui_matelmissionselect>("ui_matelmissionselect");
  classes.add<ui_missionstart_main>("ui_missionstart_main");
}

}  // namespace sortie
