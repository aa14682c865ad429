// The clips that follow `menu_id`. Each watches it by itself, so the old screen goes out while the
// new one comes in.
#pragma once

#include "hangar/hangar_clip.h"

namespace sortie {

namespace shell_frame {
constexpr int opening = 4;
constexpr int opened = 5;
constexpr int shown = 6;
constexpr int shown_again = 7;
constexpr int closing = 8;
constexpr int closed = 10;
constexpr int rest = 15;
}  // namespace shell_frame

// Brings its body `main` in while `menu_id` names its screen. As it is, this is the shell of the
// custom screen and of the shop.
class ScreenShell : public HangarClip {
 public:
  ScreenShell(const ClipInit& init, MenuId screen) : HangarClip(init), screen_(screen) {}

 protected:
  void on_frame(int frame) override;
  bool chosen() const { return global.menu_id == screen_; }

 private:
  MenuId screen_;
};

// Also tests the navigation buttons, whose pictures belong to the navigation bar.
class ui_mainmenu_equip : public ScreenShell {
 public:
  explicit ui_mainmenu_equip(const ClipInit& init) : ScreenShell(init, menu_id_equip) {}

 private:
  void on_frame(int frame) override;
};

// The map takes picks only between this shell's opening and its closing.
class ui_mainmenu_mission : public ScreenShell {
 public:
  explicit ui_mainmenu_mission(const ClipInit& init) : ScreenShell(init, menu_id_mission) {}

 private:
  void on_frame(int frame) override;
};

// The how-to-play screen, which any tap on it leaves.
class ui_mainmenu_tutorial_act : public ScreenShell {
 public:
  explicit ui_mainmenu_tutorial_act(const ClipInit& init) : ScreenShell(init, menu_id_tutorial) {}

 private:
  void on_frame(int frame) override;
};

// The navigation bar of the equip screen. It has an exit for each screen that it leads to.
class ui_mainmenu_equip_btns : public HangarClip {
 public:
  using HangarClip::HangarClip;

 private:
  void on_frame(int frame) override;
};

// The title bar. It has a section of frames for each screen's name.
class ui_mainmenu_title : public HangarClip {
 public:
  using HangarClip::HangarClip;

 private:
  void on_frame(int frame) override;
};

}  // namespace sortie
