/*
 * Decides what the player may buy, equip, tune and upgrade, and carries it out on the saved
 * progress. A catalog points at the members and tables of weapons or armors, so one set of
 * functions serves both. Clears and armor levels put items on offer, the sale list leaves out what
 * is owned, and buying makes an item owned. Prices, limits and loads are worked out afresh from
 * the progress at each call, so the changing functions compute them before they alter what they
 * depend on.
 */
#include "hangar/rules.h"

#include <algorithm>

namespace sortie {

const Catalog weapon_catalog = {
    .owned = &Progress::get_wep_a,
    .offered = &Progress::shop_wep_a,
    .looks = &Progress::look_wep_a,
    .order = wep_a_sort,
    .price = [](int id) { return weapons[id].cost_wep_a; },
    .materials = [](int id) { return weapons[id].wep_need_matels; },
};

const Catalog armor_catalog = {
    .owned = &Progress::get_armor,
    .offered = &Progress::shop_armor,
    .looks = &Progress::look_armor,
    .order = armor_sort,
    .price = [](int id) { return armors[id].cost_armor; },
    .materials = [](int id) { return armors[id].purchase_matels; },
};

namespace {

struct Offer {
  const Catalog* catalog;
  int item;
};

struct MissionOffer {
  int mission;
  Offer offer;
};

struct LevelOffer {
  int armor;
  int level;
  Offer offer;
};

constexpr Offer sell_weapon(int id) { return {&weapon_catalog, id}; }
constexpr Offer sell_armor(int id) { return {&armor_catalog, id}; }

// clang-format off
constexpr MissionOffer mission_offers[] = {
    {1,  sell_weapon(pwep_mg03)},  {1,  sell_weapon(pwep_bld01)},
    {2,  sell_weapon(pwep_sg01)},  {2,  sell_weapon(pwep_sr01)},
    {3,  sell_weapon(pwep_bz01)},
    {4,  sell_armor(amr_04)},
    {5,  sell_weapon(pwep_gg02)},  {5,  sell_weapon(pwep_sg02)},
    {6,  sell_armor(amr_05)},      {6,  sell_weapon(pwep_fs01)},
    {7,  sell_weapon(pwep_sld01)},
    {8,  sell_armor(amr_06)},      {8,  sell_weapon(pwep_gg01)},
    {9,  sell_weapon(pwep_bld02)},
    {10, sell_weapon(pwep_rg01)},  {10, sell_weapon(pwep_bz03)},  {10, sell_weapon(pwep_cn02)},
};

// An item may stand in both tables, and either way of earning it is enough: `pwep_rg01` comes with
// mission 10 or with `amr_03` at level 9.
constexpr LevelOffer level_offers[] = {
    {amr_01, 9, sell_armor(amr_03)},
    {amr_03, 9, sell_weapon(pwep_rg01)},
    {amr_04, 5, sell_weapon(pwep_bz03)},
    {amr_05, 9, sell_weapon(pwep_cn02)},
};
// clang-format on

// By Parameter.
constexpr std::array<PerId Progress::*, parameter_count> settings = {
    &Progress::armor_set_bst,  &Progress::armor_set_pwr, &Progress::armor_set_sld,
    &Progress::armor_set_life, &Progress::armor_set_ext, &Progress::armor_set_resld,
    &Progress::armor_set_rebst};

int load_of(int weapon) { return weapons[weapon].equipcost_wep_a; }

// Returns a reference into the progress, so the caller changes the saved value itself. It follows
// `armor_id`, whichever armor is equipped at the time.
int& equipped_setting(Progress& progress, Parameter parameter) {
  return (progress.*settings[parameter])[progress.armor_id];
}

// Needs are summed by material before they are compared, because a list may name one twice. Two
// needs of 3 against a stock of 5 pass singly, but the second brings the total to 6 and fails. An
// empty list is always met.
bool holds(const Progress& progress, const Materials& materials) {
  std::array<int, material_count + 1> totals{};
  return std::all_of(materials.begin(), materials.end(), [&](MaterialNeed need) {
    totals[need.id] += need.count;
    return totals[need.id] <= progress.get_matels[need.id];
  });
}

// Call this only after `holds` has said yes for the same list; nothing here stops a count from
// going below zero.
void spend(Progress& progress, const Materials& materials) {
  for (const MaterialNeed& need : materials) progress.get_matels[need.id] -= need.count;
}

}  // namespace

std::vector<int> owned_items(const Progress& progress, const Catalog& catalog) {
  std::vector<int> items;
  for (const int id : catalog.order) {
    if ((progress.*catalog.owned)[id] == 1) items.push_back(id);
  }
  return items;
}

std::vector<int> items_for_sale(const Progress& progress, const Catalog& catalog) {
  std::vector<int> items;
  // Each order starts with what is never sold: the empty hand, the pilot's suit.
  for (const int id : catalog.order.subspan(1)) {
    if ((progress.*catalog.offered)[id] == 1 && (progress.*catalog.owned)[id] == 0) {
      items.push_back(id);
    }
  }
  return items;
}

// This only ever sets flags to 1 and tests with "at least", so it can be run again at any time and
// catches up on everything earned so far.
void unlock_arms(Progress& progress) {
  const auto make = [&](Offer offer) { (progress.*offer.catalog->offered)[offer.item] = 1; };
  for (const auto& [mission, offer] : mission_offers) {
    if (progress.cleared_mission[mission] >= 1) make(offer);
  }
  for (const auto& [armor, level, offer] : level_offers) {
    if (progress.armor_lv[armor] >= level) make(offer);
  }
}

bool mark_new_offers(Progress& progress, const Catalog& catalog) {
  PerId& looks = progress.*catalog.looks;
  for (size_t id = 0; id < looks.size(); ++id) {
    // A look moves one way, from unoffered to new to seen. Testing for unoffered keeps an item
    // that was already seen from being marked new again.
    if ((progress.*catalog.offered)[id] == 1 && looks[id] == look_unoffered) looks[id] = look_new;
  }
  return std::find(looks.begin(), looks.end(), look_new) != looks.end();
}

void mark_offers_seen(Progress& progress, const Catalog& catalog) {
  PerId& looks = progress.*catalog.looks;
  std::replace(looks.begin(), looks.end(), look_new, look_seen);
}

// Neither the offer nor the ownership is tested here, so the id should come from `items_for_sale`.
// Credits and materials are both checked before anything is written, so a refusal leaves no
// half-made purchase.
bool buy(Progress& progress, const Catalog& catalog, int id) {
  if (progress.get_cp < catalog.price(id) || !holds(progress, catalog.materials(id))) return false;
  (progress.*catalog.owned)[id] = 1;
  progress.get_cp -= catalog.price(id);
  spend(progress, catalog.materials(id));
  return true;
}

int capacity_of(const Progress& progress, int armor) {
  return armors[armor].armor_param_cost[progress.armor_lv[armor]];
}

int used_cost(const Progress& progress) {
  return load_of(progress.wep1_id) + load_of(progress.wep2_id);
}

// The arm's own present weapon is left out, since the new one replaces it. With a capacity of 10
// and loads of 4 and 5, arm 1 may take up to 10 - 5 = 5.
int usable_cost(const Progress& progress, int arm) {
  const int other_weapon = arm == 1 ? progress.wep2_id : progress.wep1_id;
  return capacity_of(progress, progress.armor_id) - load_of(other_weapon);
}

bool equip_weapon(Progress& progress, int arm, int weapon) {
  if (load_of(weapon) > usable_cost(progress, arm)) return false;
  (arm == 1 ? progress.wep1_id : progress.wep2_id) = weapon;
  return true;
}

// Weapons come off one at a time, the first arm's before the second's. If the new capacity is 10,
// the loads are 6 and 8 and an empty hand weighs 0, the total of 14 is too much; without weapon 1
// it is 8, so weapon 2 stays.
bool equip_armor(Progress& progress, int armor) {
  progress.armor_id = armor;
  const int capacity = capacity_of(progress, armor);
  if (used_cost(progress) <= capacity) return true;
  progress.wep1_id = pwep_none;
  if (used_cost(progress) > capacity) progress.wep2_id = pwep_none;
  return false;
}

int setting_of(const Progress& progress, int armor, Parameter parameter) {
  return (progress.*settings[parameter])[armor];
}

int setting_limit(const Progress& progress, Parameter parameter) {
  const int armor = progress.armor_id;
  return armors[armor].armor_custom_limit[parameter][progress.armor_lv[armor]];
}

// Each step costs more than the last: at a custom cost of 10, going from 2 to 3 costs 10 * 3 = 30.
// At the limit the 0 means that there is no step, not that it is free.
int raise_price(const Progress& progress, Parameter parameter) {
  const int setting = setting_of(progress, progress.armor_id, parameter);
  if (setting >= setting_limit(progress, parameter)) return 0;
  return armors[progress.armor_id].armor_customcost * (setting + 1);
}

// Gives back what the step to the present setting cost: at a custom cost of 10, going from 3 to 2
// returns 30. A setting of 1 refunds nothing, so `lower_setting` refuses to go below 1.
int lowering_refund(const Progress& progress, Parameter parameter) {
  const int setting = setting_of(progress, progress.armor_id, parameter);
  return setting > 1 ? armors[progress.armor_id].armor_customcost * setting : 0;
}

bool raise_setting(Progress& progress, Parameter parameter) {
  const int price = raise_price(progress, parameter);
  if (price == 0 || progress.get_cp < price) return false;
  ++equipped_setting(progress, parameter);
  progress.get_cp -= price;
  return true;
}

bool lower_setting(Progress& progress, Parameter parameter) {
  // The refund depends on the setting, so it has to be read before the setting drops.
  const int refund = lowering_refund(progress, parameter);
  if (refund == 0) return false;
  progress.get_cp += refund;
  --equipped_setting(progress, parameter);
  return true;
}

// This keeps only to the overall range, and only for the equipped armor. The limit of the armor's
// level is applied in `raise_price`.
void clamp_settings(Progress& progress) {
  for (const auto member : settings) {
    int& setting = (progress.*member)[progress.armor_id];
    setting = std::clamp(setting, 0, top_setting);
  }
}

Materials next_upgrade(const Progress& progress) {
  return armor_upgrade_matels(progress.armor_id, progress.armor_lv[progress.armor_id]);
}

bool can_upgrade(const Progress& progress) {
  // The level test comes first, so no materials are looked up for a step beyond the top level.
  return progress.armor_lv[progress.armor_id] < top_armor_level &&
         holds(progress, next_upgrade(progress));
}

bool upgrade_armor(Progress& progress) {
  if (!can_upgrade(progress)) return false;
  // Spend before raising the level: `next_upgrade` reads the level, and afterwards would name the
  // materials of the following step.
  spend(progress, next_upgrade(progress));
  ++progress.armor_lv[progress.armor_id];
  return true;
}

}  // namespace sortie
