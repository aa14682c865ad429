// The hangar's rules: offers, equip load, tuning, upgrades and purchases. They work on the saved
// progress alone and know nothing of the clips that show them. A refused action changes nothing.
#pragma once

#include <span>
#include <vector>

#include "core/record.h"

namespace sortie {

// Weapons and armors are listed, offered and sold alike; this tells the two apart.
struct Catalog {
  PerId Progress::*owned;
  PerId Progress::*offered;
  PerId Progress::*looks;
  std::span<const int> order;
  int (*price)(int id);
  Materials (*materials)(int id);
};

extern const Catalog weapon_catalog;
extern const Catalog armor_catalog;

// Both in the order of the lists.
std::vector<int> owned_items(const Progress& progress, const Catalog& catalog);
std::vector<int> items_for_sale(const Progress& progress, const Catalog& catalog);

// Puts on offer what the cleared missions and the armor levels have earned. Offers never end.
void unlock_arms(Progress& progress);
// Marks fresh offers as new, and says whether anything is new.
bool mark_new_offers(Progress& progress, const Catalog& catalog);
void mark_offers_seen(Progress& progress, const Catalog& catalog);
bool buy(Progress& progress, const Catalog& catalog, int id);

int capacity_of(const Progress& progress, int armor);
int used_cost(const Progress& progress);  // The load of both weapons.
// The load that an arm, 1 or 2, may take beside the other arm's weapon.
int usable_cost(const Progress& progress, int arm);
bool equip_weapon(Progress& progress, int arm, int weapon);
// The armor is always taken. False when weapons had to come off for it.
bool equip_armor(Progress& progress, int armor);

int setting_of(const Progress& progress, int armor, Parameter parameter);

// These concern the equipped armor. A price or a refund is 0 where there is no such step.
int setting_limit(const Progress& progress, Parameter parameter);
int raise_price(const Progress& progress, Parameter parameter);
int lowering_refund(const Progress& progress, Parameter parameter);
bool raise_setting(Progress& progress, Parameter parameter);
bool lower_setting(Progress& progress, Parameter parameter);
void clamp_settings(Progress& progress);

Materials next_upgrade(const Progress& progress);
bool can_upgrade(const Progress& progress);
bool upgrade_armor(Progress& progress);

}  // namespace sortie
