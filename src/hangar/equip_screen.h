#pragma once

#include "hangar/hangar_clip.h"

namespace sortie {

// The equip screen: the armor and the weapon of each arm, each a slot that asks for its list.
class ui_mainmenu_equip_main : public ScreenBody {
 public:
  using ScreenBody::ScreenBody;

 private:
  void set_up() override;
  void main_script() override;
  void take_taps();
  void show();

  Clip& armor_icons = child("armor_icons");
  Clip& wep1_icons = child("wep1_icons");
  Clip& wep2_icons = child("wep2_icons");
};

}  // namespace sortie
