/*
 * Runs the shop: two shelves, a list for the one that was opened, and a confirmation over that
 * list. The shop screen records which shelf is requested and starts the window, which reads the
 * request on its build frame and fills its list. A tapped button sets the target item and
 * `choice_flg`, and the confirmation's frames follow that flag. Purchases go through the rules,
 * after which the list is built anew. Leaving sets the request back to idle, and until then the
 * shop screen takes no taps.
 */
#include "hangar/shop.h"

#include "hangar/item_views.h"
#include "hangar/rules.h"

namespace sortie {

// What differs between the shop's weapons and its armors.
struct Shelf {
  const Catalog& catalog;
  ListRequest HangarFlags::*request;
  bool HangarFlags::*has_news;
  std::string_view opener;  // Its button on the shop screen.
  std::string_view button_class;
  void (*show_button)(const Clip& button, int id);
  std::string_view card;  // Its picture in the confirmation.
  void (*show_card)(Clip& card, int id);
};

namespace {

// The order matters: the window picks index 0 for weapons and 1 for armor.
constexpr Shelf shelves[] = {
    {weapon_catalog, &HangarFlags::shop_wep_flg, &HangarFlags::new_wep_a_flg, "btn_weps",
     "ui_shop_btn_weps", show_weapon_button, "wep_icons", show_weapon_card},
    {armor_catalog, &HangarFlags::shop_armor_flg, &HangarFlags::new_armor_flg, "btn_armor",
     "ui_shop_btn_armor", show_armor_button, "armor_icons", show_armor},
};

// The bottom moves up by 70 for each button: 3 buttons give 210 - 70 * 4 = -70.
constexpr ListLayout column = {
    .icon_sidenum = 1,
    .first_button = {10, 10},
    .pitch = {0, 80},
    .top = 88,
    .bottom = [](int buttons) { return 210.0 - 70 * (buttons + 1); },
};
constexpr Point placeholder_place = {50, 80};

namespace shop_frame {
constexpr int closed = 2;
constexpr int opening = 3;
constexpr int build = 4;
constexpr int open = 5;
constexpr int open_again = 6;
constexpr int closing = 7;
}  // namespace shop_frame

namespace choice_frame {
constexpr int closed = 1;
constexpr int opening = 2;
constexpr int open = 4;
constexpr int closing = 5;
}  // namespace choice_frame

constexpr int look_affordable = 1;
constexpr int look_too_dear = 2;

}  // namespace

void ui_mainmenu_shop_main::set_up() {
  global.shop_wep_flg = global.shop_armor_flg = ListRequest::idle;
  show_new_marks();
}

void ui_mainmenu_shop_main::main_script() {
  const bool list_idle =
      global.shop_wep_flg == ListRequest::idle && global.shop_armor_flg == ListRequest::idle;
  if (list_idle && !global.tutorial_now) take_taps();
  show_new_marks();
}

void ui_mainmenu_shop_main::take_taps() {
  for (const Shelf& shelf : shelves) {
    // A window that is still closing can't be opened again; it has to reach its closed frame
    // first.
    if (window_shop_main.current_frame() == shop_frame::closed && tapped(shelf.opener)) {
      global.*shelf.request = ListRequest::open;
      window_shop_main.goto_and_play(shop_frame::opening);
    }
  }
  if (tapped("btn_back")) global.menu_id = menu_id_equip;
}

void ui_mainmenu_shop_main::show_new_marks() {
  for (const Shelf& shelf : shelves) {
    child(shelf.opener).child("icon_new").set_visible(global.*shelf.has_news);
  }
}

ui_shop_window_shop_main::ui_shop_window_shop_main(const ClipInit& init)
    : ListWindow(init, column) {}

void ui_shop_window_shop_main::on_frame(int frame) {
  if (frame == shop_frame::build) {
    // `take_taps` sets one request before it starts this window, so if it isn't the weapons' it is
    // the armor's.
    shelf_ = &shelves[global.shop_wep_flg == ListRequest::open ? 0 : 1];
    tgt_item_id = 0;
    born_icons();
  } else if (frame == shop_frame::open && !global.open_subwindow_flg) {
    // While a subwindow is open this is skipped, so the list neither scrolls nor takes taps
    // beneath it.
    update();
  } else if (frame == shop_frame::open_again && hangar_runs()) {
    goto_and_play(shop_frame::open);
  } else if (frame == shop_frame::closing) {
    // The confirmation's content may not exist at this point, hence the test.
    if (const Clip* sheet = find("window_choice.main")) {
      MaterialSlots(*sheet, "needmatels").ignore_taps();
    }
  }
}

void ui_shop_window_shop_main::born_icons() {
  // Runs at the build and after each purchase. It clears `choice_flg`, which sends an open
  // confirmation away, but leaves `tgt_item_id` alone, because the closing sheet still shows that
  // item.
  start_list();
  choice_flg = false;
  const Catalog& catalog = shelf_->catalog;
  for (const int id : items_for_sale(global, catalog)) {
    const ItemButton& button = add_button(shelf_->button_class, id);
    shelf_->show_button(button, id);
    button.text("nums_cost").set(catalog.price(id));
    button.child("icon_new").set_visible((global.*catalog.looks)[id] == look_new);
  }
  show_buttons();
  if (icon_num() == 0) child("main").add_child("ui_shop_btn_noitems").move_to(placeholder_place);
}

void ui_shop_window_shop_main::update() {
  // While the error window is up, choices and the back button wait, but the list still scrolls and
  // the confirmation stays drawn.
  if (global.ui_error_flg == ui_error_none) {
    take_choice();
    show_buttons();
    if (tapped("btn_back")) leave();
  }
  move_confirmation();
  scroll();
  if (Clip* sheet = find("window_choice.main")) show_confirmation(*sheet);
}

// A choice has two stages. With none pending, a tap on the list makes one; after that the list is
// ignored, and yes or no counts only once the confirmation is fully open.
void ui_shop_window_shop_main::take_choice() {
  if (!choice_flg) {
    const ItemButton* button = tapped_button();
    choice_flg = button != nullptr;
    if (button) tgt_item_id = button->id_num;
  } else if (child("window_choice").current_frame() == choice_frame::open) {
    if (tapped("window_choice.main.btn_yes")) purchase();
    if (tapped("window_choice.main.btn_no")) choice_flg = false;
  }
}

void ui_shop_window_shop_main::purchase() {
  if (!buy(global, shelf_->catalog, tgt_item_id)) {
    // `choice_flg` stays set, so the confirmation is still there when the error has been
    // dismissed.
    global.ui_error_flg = ui_error_nobuy;
    return;
  }
  // The old buttons go first; the new list no longer has the bought item, since it is now owned.
  remove_buttons();
  born_icons();
}

void ui_shop_window_shop_main::leave() {
  // Offers count as seen on leaving, not on opening, so the marks survive a rebuild of the list
  // after a purchase.
  mark_offers_seen(global, shelf_->catalog);
  global.*shelf_->has_news = false;
  global.*shelf_->request = ListRequest::idle;
  remove_buttons();
  goto_and_play(shop_frame::closing);
}

// Acts only on the resting frames, closed and open. A change of `choice_flg` during a transition
// takes effect when the next resting frame is reached.
void ui_shop_window_shop_main::move_confirmation() {
  Clip& window_choice = child("window_choice");
  if (choice_flg && window_choice.current_frame() == choice_frame::closed) {
    window_choice.goto_and_play(choice_frame::opening);
  }
  if (!choice_flg && window_choice.current_frame() == choice_frame::open) {
    window_choice.goto_and_play(choice_frame::closing);
  }
}

void ui_shop_window_shop_main::show_buttons() {
  for (ItemButton* button : buttons()) {
    // Only credits are compared here; a lack of materials comes out when `buy` refuses.
    button->show_within_reach(shelf_->catalog.price(button->id_num) <= global.get_cp);
  }
}

void ui_shop_window_shop_main::show_confirmation(Clip& sheet) {
  const int price = shelf_->catalog.price(tgt_item_id);
  // A purchase leaves the look alone, or the window would turn red as it closes.
  if (choice_flg) sheet.goto_and_stop(global.get_cp < price ? look_too_dear : look_affordable);
  // Shelves are told apart by address, so the loop must take references; a copy would never equal
  // `shelf_`.
  for (const Shelf& shelf : shelves) sheet.child(shelf.card).set_visible(&shelf == shelf_);
  shelf_->show_card(sheet.child(shelf_->card), tgt_item_id);
  sheet.text("nums_cost").set(price);
  MaterialSlots(sheet, "needmatels").show(shelf_->catalog.materials(tgt_item_id));
}

}  // namespace sortie
