#pragma once

#include <vector>

#include "hangar/hangar_clip.h"

namespace sortie {

// A button of a list. It only remembers which weapon or armor it stands for.
class ItemButton : public Clip {
 public:
  using Clip::Clip;

  // The dim look is only a hint: the button can be picked all the same.
  void show_within_reach(bool within_reach) { goto_and_stop(within_reach ? 1 : 2); }

  int id_num = 0;
};

struct ListLayout {
  int icon_sidenum;  // Buttons to a row.
  Point first_button;
  Point pitch;
  double top;                     // The container's y when nothing is scrolled.
  double (*bottom)(int buttons);  // Its y when scrolled to the end.
};

// Divides the speed of a dragged list or map in each frame after the release.
constexpr double glide_friction = 1.3;

// A window with a scrolling list of buttons. They are children of the container `main`, which
// follows the finger and glides on, and they are seen and picked only inside `windowmask`.
class ListWindow : public HangarClip {
 public:
  ListWindow(const ClipInit& init, const ListLayout& layout) : HangarClip(init), layout_(layout) {}

 protected:
  void start_list();
  ItemButton& add_button(std::string_view button_class, int id);
  void remove_buttons();
  const std::vector<ItemButton*>& buttons() const { return buttons_; }
  int icon_num() const { return static_cast<int>(buttons_.size()); }
  const ItemButton* tapped_button() const;
  void scroll();

 private:
  const ListLayout& layout_;
  std::vector<ItemButton*> buttons_;
  double main_mov_y = 0;
};

}  // namespace sortie
