#pragma once

#include "hangar/hangar_clip.h"

namespace sortie {

// The hangar. Its children are the screens and windows, which never call each other: they leave
// requests in the record's HangarFlags, and the hub opens the window that each asks for. Its
// handler runs before any of their scripts, so it sees a tap first and a request a frame later.
class ui_mainmenu : public HangarClip {
 public:
  using HangarClip::HangarClip;

 private:
  void on_frame(int frame) override;
  void set_up();
  void menu_main_script();
  void hand_over();

  void ctrl_error_window();
  bool marks_may_have_changed() const;
  void ctrl_new_icon();
  void show_new_icon();
  void ctrl_tutorial();
  void ctrl_limits();
  void ctrl_matel_missionselect();
  void ctrl_missionstart();

  Clip& equip_shell = child("ui_mainmenu_equip");
  Clip& custom_shell = child("ui_mainmenu_custom");
  Clip& shop_mark = child("ui_mainmenu_equip_btns.btn_shop.icon_new");
  Clip& custom_mark = child("ui_mainmenu_equip_btns.btn_custom.icon_new");
  Clip& armorselect = child("armorselect");
  Clip& btn_tutorial = child("btn_tutorial");
  Clip& help_popup = child("ui_mainmenu_tutorial");
  Clip& material_window = child("ui_matelmissionselect");
  Clip& start_window = child("ui_missionstart");
  Clip& error_window = child("ui_window_error");
  HandlerId handler_ = 0;
};

}  // namespace sortie
