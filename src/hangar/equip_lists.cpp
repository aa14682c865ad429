/*
 * Drives the armor list and the weapon list through one shared timeline. EquipList waits in the
 * two-frame loop until its request is open, then plays through the build frame to the open frame,
 * where update() handles picks, the back button and scrolling. Closing is itself a request:
 * update() sees it, removes the buttons and plays the closing frames, and the closed frame drops
 * the request. The subclasses supply the request, the buttons and what a pick does.
 */
#include "hangar/equip_lists.h"

#include "hangar/item_views.h"
#include "hangar/rules.h"

namespace sortie {
namespace {

constexpr ListLayout grid = {
    .icon_sidenum = 3,
    .first_button = {50, 60},
    .pitch = {110, 60},
    .top = 30,
    .bottom = [](int buttons) { return 210 - 60 * std::ceil(buttons / 3.0); },
};

}  // namespace

EquipList::EquipList(const ClipInit& init) : ListWindow(init, grid) {}

void EquipList::on_frame(int frame) {
  if (frame == frame_watch && request() == ListRequest::open) {
    goto_and_play(list_frame::opening);
    // Stays set until the closed frame, so the custom screen takes no taps in the meantime.
    global.open_subwindow_flg = true;
  } else if (frame == frame_repeat) {
    loop_to(frame_watch);
  } else if (frame == list_frame::build) {
    start_list();
    build();
  } else if (frame == list_frame::open && !global.tutorial_now) {
    main_script();
  } else if (frame == list_frame::closed) {
    set_request(ListRequest::idle);
    global.open_subwindow_flg = false;
    loop_to(frame_watch, list_frame::rest);
  }
}

void EquipList::update() {
  if (const ItemButton* button = tapped_button()) pick(button->id_num);
  if (tapped("btn_back")) set_request(ListRequest::closing);
  scroll();
  if (request() != ListRequest::closing) return;
  // This comes last because scroll() still needs the button count.
  remove_buttons();
  goto_and_play(list_frame::closing);
}

void ui_equip_armorselect::build() {
  for (const int armor : owned_items(global, armor_catalog)) {
    const ItemButton& button = add_button("btn_armor", armor);
    show_armor_button(button, armor);
    button.child("in_use").set_visible(armor == global.armor_id);
  }
}

void ui_equip_armorselect::pick(int id) {
  // A refused armor still closes the list, unlike a refused weapon, which leaves it open.
  if (!equip_armor(global, id)) global.ui_error_flg = ui_error_armorcost;
  set_request(ListRequest::closing);
}

ListRequest ui_equip_wepselect_a::request() const {
  if (global.set_wep_flg == WeaponListRequest::idle) return ListRequest::idle;
  return global.set_wep_flg == WeaponListRequest::closing ? ListRequest::closing
                                                          : ListRequest::open;
}

// A list only ever closes or drops its request; the arm is the requester's to name.
void ui_equip_wepselect_a::set_request(ListRequest request) {
  global.set_wep_flg =
      request == ListRequest::closing ? WeaponListRequest::closing : WeaponListRequest::idle;
}

void ui_equip_wepselect_a::build() {
  global.set_armor_flg = ListRequest::idle;
  const int held = arm() == 1 ? global.wep1_id : global.wep2_id;
  for (const int weapon : owned_items(global, weapon_catalog)) {
    ItemButton& button = add_button("btn_wep1", weapon);
    show_weapon_button(button, weapon);
    const int this_cost = weapons[weapon].equipcost_wep_a;
    button.show_within_reach(this_cost <= usable_cost(global, arm()));
    button.child("in_use").set_visible(weapon == held);
  }
  show_usable_cost();
}

void ui_equip_wepselect_a::main_script() {
  show_usable_cost();
  if (global.ui_error_flg == ui_error_none) update();
}

void ui_equip_wepselect_a::pick(int id) {
  if (request() != ListRequest::open) return;  // A screen that opened meanwhile withdrew it.
  // The arm is read before the request changes to closing, since arm() then answers 1 even for the
  // second arm.
  if (equip_weapon(global, arm(), id)) {
    set_request(ListRequest::closing);
  } else {
    global.ui_error_flg = ui_error_overcost;
  }
}

void ui_equip_wepselect_a::show_usable_cost() { text("cost_now").set(usable_cost(global, arm())); }

}  // namespace sortie
