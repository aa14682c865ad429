/*
 * Gives the hangar tests one fixture that owns a game, a driver to operate it and short readers
 * for clips, texts and lists, plus two ways to fill a save before the hangar is entered.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hangar/list_window.h"
#include "support/hangar_driver.h"

namespace sortie {

// Missions count from 1, so entry 0 stays untouched. The level is needed as well: armor 3 is
// offered for level 9 of armor 1 and for no mission.
inline void earn_every_offer(Progress& progress) {
  std::fill_n(progress.cleared_mission.begin() + 1, mission_count, 1);
  progress.armor_lv[amr_01] = top_armor_level;
}

inline void own_everything(Progress& progress) {
  std::fill_n(progress.get_wep_a.begin(), weapon_count, 1);
  std::fill_n(progress.get_armor.begin(), armor_count, 1);
}

// A game that enters the hangar on a new save, as a test has changed it.
class HangarTest : public testing::Test {
 protected:
  void enter(MenuId screen, const std::function<void(Progress&)>& prepare = {}) {
    game.enter_hangar(prepare);
    driver.open_screen(screen);
  }

  Clip& at(const std::string& path) const { return driver.at(path); }
  std::string text(const std::string& path) const { return driver.hub().text(path).value(); }
  bool shown(const std::string& path) const { return at(path).alpha > 0; }
  Progress progress() const { return global; }

  // Returns ids in child order and skips children that are no ItemButton, whereas button() counts
  // every child.
  std::vector<int> listed(const std::string& list) const {
    std::vector<int> ids;
    for (const auto& child : at(list + ".main").children()) {
      if (const auto* button = dynamic_cast<ItemButton*>(child.get())) {
        ids.push_back(button->id_num);
      }
    }
    return ids;
  }
  Clip& button(const std::string& list, size_t place) const {
    return *at(list + ".main").children().at(place);
  }

  // Must stay the first member, because global and driver are initialized from it.
  TestGame game;
  CTRL_PR& global = game.global;
  HangarDriver driver{game};
};

}  // namespace sortie
