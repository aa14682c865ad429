/*
 * Lays out, finds and scrolls the buttons of a list. start_list() comes before the first
 * add_button(), whose count of buttons so far decides the next place.
 */
#include "hangar/list_window.h"

namespace sortie {

void ListWindow::start_list() {
  buttons_.clear();
  child("main").y = layout_.top;
  main_mov_y = 0;
}

ItemButton& ListWindow::add_button(std::string_view button_class, int id) {
  // With 3 columns, the fifth button finds a count of 4 and lands in column 1 of row 1.
  const int column = icon_num() % layout_.icon_sidenum;
  const int row = icon_num() / layout_.icon_sidenum;
  auto& button = child("main").add_child<ItemButton>(button_class);
  button.move_to({layout_.first_button.x + column * layout_.pitch.x,
                  layout_.first_button.y + row * layout_.pitch.y});
  button.id_num = id;
  buttons_.push_back(&button);
  return button;
}

void ListWindow::remove_buttons() {
  for (ItemButton* button : buttons_) child("main").remove_child(*button);
  buttons_.clear();
}

const ItemButton* ListWindow::tapped_button() const {
  // Buttons scrolled out of the window can't be hit.
  if (!tapped("windowmask")) return nullptr;
  for (const ItemButton* button : buttons_) {
    if (global.tapped(*button)) return button;
  }
  return nullptr;
}

void ListWindow::scroll() {
  // After the finger lifts, the last movement shrinks frame by frame.
  main_mov_y = global.touch_flg ? global.touch_y_dif2 : main_mov_y / glide_friction;
  Clip& container = child("main");
  const double bottom = layout_.bottom(icon_num());
  // The top wins, so a short list stays where it is.
  container.y = std::min(std::max(container.y + main_mov_y, bottom), layout_.top);
}

}  // namespace sortie
