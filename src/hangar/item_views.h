// How weapons, armors and materials are shown, on whichever screen.
#pragma once

#include "hangar/hangar_clip.h"

namespace sortie {

// Fills a card whose own frames are the weapons, with its texts `wep_names` and `wep_cost`.
void show_weapon_card(Clip& card, int weapon);
// Fills a list's button, whose picture is `main`.
void show_weapon_button(const Clip& button, int weapon);
void show_armor_button(const Clip& button, int armor);

// An armor slot is the portrait `main` and the status panel `armor_info`.
void show_armor(Clip& armor_icons, int armor);
void show_equipment(Clip& armor_icons, const Progress& progress);

// An armor's name, description and values at its present settings and level.
class ui_armor_status : public GameClip {
 public:
  using GameClip::GameClip;

  void main_script(int armor_frame);
};

// One material with the counts needed and held. A tap on it asks where the material drops.
class ui_icon_upgradeparts : public HangarClip {
 public:
  using HangarClip::HangarClip;

  void show(MaterialNeed need);  // An empty slot hides it.
  void ignore_taps();

 private:
  void on_frame(int frame) override;

  Clip& item_main = child("item_main");
  Clip& item_name = child("item_name");
  TextField& nums_need = text("nums_need");
  TextField& nums_get = text("nums_get");
};

// The six material icons of an upgrade or a purchase, named by a stem and 01 to 06.
class MaterialSlots {
 public:
  MaterialSlots(const Clip& owner, std::string_view stem);

  void show(const Materials& materials);
  void ignore_taps();

 private:
  std::array<ui_icon_upgradeparts*, material_slots> icons_{};
};

}  // namespace sortie
