/*
 * Turns errands in the hangar into taps and drags, waiting after most of them for windows to open
 * or close. Each public action first has open_screen() bring up the screen it needs, then looks up
 * clips by their paths from the hub and presses their centers. Whether it worked is read from the
 * game's own state: an error flag, the credits, the armor's level or the step. A refusal comes
 * back as false, while a hangar that isn't where it should be throws.
 */
#include "support/hangar_driver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "hangar/custom_screen.h"
#include "hangar/list_window.h"

namespace sortie {
namespace {

constexpr int settling_frames = 10;  // The longest opening or closing takes fewer.
constexpr int drag_frames = 8;
constexpr double finger_margin = 10;
constexpr Point stage_middle = {300, 150};

// Whatever is neither custom nor shop counts as the mission screen, so callers must deal with the
// equip and tutorial screens first.
std::string name_of(MenuId screen) {
  if (screen == menu_id_custom) return "custom";
  return screen == menu_id_shop ? "shop" : "mission";
}

void require(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error("The hangar " + what);
}

}  // namespace

Clip& HangarDriver::hub() const {
  require(game_.sequence().mainmenu != nullptr, "is not showing");
  return *game_.sequence().mainmenu;
}

void HangarDriver::settle() { game_.tick(settling_frames); }

void HangarDriver::press(Point point) {
  game_.tap(point);
  settle();
}

void HangarDriver::drag(Point by, Point from) {
  // A finger stays on the screen, a little way from its edges, so a long way takes several strokes
  // of one length. Each starts at `from`, or as near it as lets the stroke end within reach.
  const Rect reach = stage_area.grown(-finger_margin);
  // At least one stroke, which also keeps the division below from dividing by zero. With a reach
  // 580 wide, a way of 900 across takes two strokes of 450.
  const int strokes = static_cast<int>(
      std::ceil(std::max({1.0, std::abs(by.x) / reach.width(), std::abs(by.y) / reach.height()})));
  const Point stroke = {by.x / strokes, by.y / strokes};
  // Narrows the range of starts by the length of the stroke. With a reach from 10 to 590 and 450
  // to go rightwards, a start may lie between 10 and 140, so 400 becomes 140 and the stroke ends
  // at 590.
  const auto start = [](double from, double way, double low, double high) {
    return std::clamp(from, low - std::min(way, 0.0), high - std::max(way, 0.0));
  };
  for (int done = 0; done < strokes; ++done) {
    drag_once(stroke, {start(from.x, stroke.x, reach.left, reach.right),
                       start(from.y, stroke.y, reach.top, reach.bottom)});
  }
}

void HangarDriver::drag_once(Point by, Point from) {
  game_.move_pointer(from);  // So that the start is checked too.
  game_.press(from);
  game_.tick();
  for (int step = 1; step <= drag_frames; ++step) {
    const double share = static_cast<double>(step) / drag_frames;
    game_.move_pointer({from.x + by.x * share, from.y + by.y * share});
    game_.tick();
  }
  game_.tick();
  game_.release();
  game_.tick();
}

void HangarDriver::close_help() {
  if (global_.tutorial_now) press(stage_middle);
}

UiError HangarDriver::dismiss_error() {
  // Read before the press, since closing the window may clear the flag.
  const UiError error = global_.ui_error_flg;
  if (error != ui_error_none) press("ui_window_error.main.btn_ok");
  return error;
}

void HangarDriver::open_screen(MenuId screen) {
  settle();
  close_help();
  if (global_.menu_id == screen) return;
  // All ways lead through the equip screen: the tutorial is left by a tap in the middle, the other
  // screens by their back buttons. Help may show after any of these moves and would take the next
  // tap, so it is closed each time.
  if (global_.menu_id == menu_id_tutorial) {
    press(stage_middle);
  } else if (global_.menu_id != menu_id_equip) {
    press("ui_mainmenu_" + name_of(global_.menu_id) + ".main.btn_back");
  }
  close_help();
  if (screen != menu_id_equip) press("ui_mainmenu_equip.btn_" + name_of(screen));
  close_help();
  require(global_.menu_id == screen, "did not open screen " + std::to_string(screen));
}

bool HangarDriver::pick(std::string_view list, int id) {
  const Rect view = at(list).child("windowmask").bounds();
  for (const auto& child : at(list).child("main").children()) {
    const auto* button = dynamic_cast<const ItemButton*>(child.get());
    if (!button || button->id_num != id) continue;
    // Clipping leaves the bounds unchanged only when the whole button lies inside the window. It
    // is worked out afresh on each call, as a drag moves the button.
    const auto in_view = [&] { return view.clipped(button->bounds()) == button->bounds(); };
    // Aims the button at the middle of the window: from 400 to a middle of 150 is a drag of -250.
    // Near the end of a list it may stop short, so only being in view is required.
    if (!in_view()) drag({0, view.center().y - button->bounds().center().y});
    require(in_view(), "can't scroll to item " + std::to_string(id));
    // True means only that the item was tapped. Whether the game accepted it is for the caller to
    // learn from dismiss_error().
    press(button->bounds().center());
    return true;
  }
  return false;
}

bool HangarDriver::equip_weapon(int arm, int weapon) {
  open_screen(menu_id_equip);
  press("ui_mainmenu_equip.main.wep" + std::to_string(arm) + "_icons.main");
  const bool taken = pick("wepselect_a", weapon) && dismiss_error() == ui_error_none;
  // Reached both when the weapon isn't listed and when it was refused; either way the list is
  // closed here.
  if (!taken) press("wepselect_a.btn_back");
  return taken;
}

bool HangarDriver::equip_armor(int armor) {
  open_screen(menu_id_equip);
  press("ui_mainmenu_equip.main.armor_icons.select_area");
  // A tapped armor needs no back button, whatever the answer; only a list without the armor is
  // closed by hand.
  if (pick("armorselect", armor)) return dismiss_error() == ui_error_none;
  press("armorselect.btn_back");
  return false;
}

bool HangarDriver::tune(Parameter parameter, const std::string& way) {
  open_screen(menu_id_custom);
  const int credits = global_.get_cp;
  const std::string suffix = row_suffixes[parameter];
  game_.tap(at("ui_mainmenu_custom.main.row_" + suffix + ".btn_" + way + "_" + suffix));
  // Any change of credits counts, so this serves for raising and lowering alike.
  return global_.get_cp != credits;
}

bool HangarDriver::upgrade() {
  open_screen(menu_id_custom);
  const int level = global_.armor_lv[global_.armor_id];
  press("ui_mainmenu_custom.main.btn_upgrade");
  const Clip& window = at(upgrade_window);
  // Either button may be missing, depending on what the window has to say, so each is looked up
  // just before its press. The level alone tells whether the upgrade happened.
  if (const Clip* ok = window.find("main.btn_ok")) press(ok->bounds().center());
  if (const Clip* back = window.find("btn_back")) press(back->bounds().center());
  return global_.armor_lv[global_.armor_id] > level;
}

bool HangarDriver::buy(const std::string& shelf, int id) {
  open_screen(menu_id_shop);
  press("ui_mainmenu_shop.main." + shelf);
  const bool listed = pick(shop_list, id);
  if (listed) press(std::string(purchase_sheet) + ".btn_yes");
  const bool bought = listed && dismiss_error() == ui_error_none;
  // The shop's list is closed after a purchase, a refusal and a missing item alike, once any error
  // is out of the way.
  press(std::string(shop_list) + ".btn_back");
  return bought;
}

void HangarDriver::pick_marker(int mission) {
  const Clip& marker = at(map).child(numbered("stg_mission", mission));
  // The marker's origin on the stage. It is a function because the drag moves the map: the tap
  // goes to where the site ended up, even if that isn't the middle.
  const auto site = [&] { return marker.stage_matrix().apply(Point{}); };
  drag({stage_middle.x - site().x, stage_middle.y - site().y});
  press(site());
}

bool HangarDriver::start_mission(int mission) {
  open_screen(menu_id_mission);
  pick_marker(mission);
  if (global_.mission_start != MissionStart::chosen) return false;
  // A plain tap and one frame instead of press(), whose settling frames would run on into whatever
  // follows the hangar.
  game_.tap(at("ui_missionstart.main.btn_yes"));
  game_.tick();
  require(game_.step() != seq_hangar, "did not end");
  return true;
}

}  // namespace sortie
