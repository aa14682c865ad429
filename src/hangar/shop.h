// The shop, which sells what is on offer for credits and materials together.
#pragma once

#include "hangar/list_window.h"

namespace sortie {

struct Shelf;

// The shop screen: a button for each shelf, weapons and armors.
class ui_mainmenu_shop_main : public ScreenBody {
 public:
  using ScreenBody::ScreenBody;

 private:
  void set_up() override;
  void main_script() override;
  void take_taps();
  void show_new_marks();

  Clip& window_shop_main = child("window_shop_main");
};

// One shelf's list, with the purchase confirmation `window_choice` over it. The children of both
// exist only while they are open, so every opening starts fresh.
class ui_shop_window_shop_main : public ListWindow {
 public:
  explicit ui_shop_window_shop_main(const ClipInit& init);

 private:
  void on_frame(int frame) override;
  void born_icons();
  void update();
  void take_choice();
  void purchase();
  void leave();
  void move_confirmation();
  void show_buttons();
  void show_confirmation(Clip& sheet);

  const Shelf* shelf_ = nullptr;  // From the build on.
  bool choice_flg = false;        // The confirmation is wanted.
  int tgt_item_id = 0;
};

}  // namespace sortie
