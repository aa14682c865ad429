// The window on the custom screen in which materials raise the equipped armor's level.
#pragma once

#include "hangar/item_views.h"

namespace sortie {

// The window itself. It closes at `btn_back`, or once it sees that the level has risen.
class ui_armor_upgrade : public HangarClip {
 public:
  static constexpr int frame_fading = 8;

  using HangarClip::HangarClip;

  bool armor_upgrade = false;  // A level was gained; the custom screen takes this and celebrates.

 private:
  void on_frame(int frame) override;
  void wait();

  int temp_armorlv = 0;  // The level at the opening.
};

// Its content: the materials of the next level, and the button that spends them.
class ui_armor_upgrade_main : public HangarClip {
 public:
  using HangarClip::HangarClip;

  void main_script();
  void close();

 private:
  void on_frame(int frame) override;
  void show();

  MaterialSlots parts{*this, "parts"};
  Clip& btn_ok = child("btn_ok");
};

}  // namespace sortie
