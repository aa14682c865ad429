#pragma once

#include <string>

#include "support/test_game.h"

namespace sortie {

// Walks the hangar as a player does, by taps and drags alone; it reads the game but never writes
// to it. Each action finds its own way from whichever screen shows, closes the help pages that it
// meets, and ends with no window open. A refused action dismisses its error and returns false.
// It throws when the hangar does not answer as it should.
class HangarDriver {
 public:
  explicit HangarDriver(TestGame& game) : game_(game), global_(game.global) {}

  void open_screen(MenuId screen);
  bool equip_weapon(int arm, int weapon);
  bool equip_armor(int armor);  // False also when weapons came off for it.
  bool raise(Parameter parameter) { return tune(parameter, "up"); }
  bool lower(Parameter parameter) { return tune(parameter, "down"); }
  bool upgrade();
  bool buy_weapon(int weapon) { return buy("btn_weps", weapon); }
  bool buy_armor(int armor) { return buy("btn_armor", armor); }
  // Ends in the frame in which the hangar has gone. False for a locked mission.
  bool start_mission(int mission);

  // The steps that the actions are made of. Paths start at the hub.
  Clip& hub() const;
  Clip& at(std::string_view path) const { return hub().child(path); }
  // Taps, and waits for what the tap opens or closes.
  void press(std::string_view path) { press(at(path).bounds().center()); }
  void press(Point point);
  void settle();
  // Too slow to be a tap, and ends with the finger at rest, so that nothing glides on. The finger
  // never leaves the stage; a way longer than it takes several strokes.
  void drag(Point by, Point from = {400, 170});
  // Scrolls an open list to an item's button and taps it. False when the list does not hold it.
  bool pick(std::string_view list, int id);
  // Drags the open map to a mission's marker and taps its site.
  void pick_marker(int mission);
  // Returns the error that was showing, if any.
  UiError dismiss_error();

  static constexpr char shop_list[] = "ui_mainmenu_shop.main.window_shop_main";
  static constexpr char purchase_sheet[] =
      "ui_mainmenu_shop.main.window_shop_main.window_choice.main";
  static constexpr char upgrade_window[] = "ui_mainmenu_custom.main.ui_armor_upgrade";
  static constexpr char map[] = "ui_mainmenu_mission.main.fieldmap";

 private:
  bool tune(Parameter parameter, const std::string& way);
  bool buy(const std::string& shelf, int id);
  void close_help();
  void drag_once(Point by, Point from);

  TestGame& game_;
  const CTRL_PR& global_;
};

}  // namespace sortie
