// The design sheet: weapons, armors, missions and the few constants that several layers share.
#pragma once

#include <array>
#include <string_view>

#include "platform/geometry.h"

namespace sortie {

// Materials

constexpr int material_count = 16;  // Ids run from 1; a material's icon stands on frame id.
constexpr int material_slots = 6;

struct MaterialNeed {
  int id = 0;  // 0 for an empty slot.
  int count = 0;
};
using Materials = std::array<MaterialNeed, material_slots>;

// Weapons. A weapon's pictures and its arm clip stand on frame id + 1.

enum WeaponId : int {
  pwep_none,
  pwep_mg01,
  pwep_sg01,
  pwep_bz01,
  pwep_rg01,
  pwep_bld01,
  pwep_gg01,
  pwep_gg02,
  pwep_sld01,
  pwep_fs01,
  pwep_bld02,
  pwep_sg02,
  pwep_mg03,
  pwep_bz03,
  pwep_sr01,
  pwep_cn02,
  weapon_count
};

enum class WeaponType { gun = 1, blade = 2, shield = 3 };

struct Weapon {
  WeaponId id;
  WeaponType wep_a_type;
  int cost_wep_a;       // Credits.
  int equipcost_wep_a;  // Load on the armor.
  int ammo_wep_a;
  int reload_wep_a;  // Frames.
  Materials wep_need_matels;
};

extern const std::array<Weapon, weapon_count> weapons;

constexpr int endless_ammo = 9999;

// The order of the hangar's lists.
constexpr std::array<int, weapon_count> wep_a_sort = {
    pwep_none, pwep_mg01, pwep_mg03,  pwep_sr01,  pwep_cn02, pwep_bz01, pwep_bz03,  pwep_sg01,
    pwep_sg02, pwep_rg01, pwep_bld01, pwep_bld02, pwep_gg02, pwep_gg01, pwep_sld01, pwep_fs01};

// Armors. An armor's pictures stand on frame id + 1.

enum ArmorId : int { amr_00, amr_01, amr_02, amr_03, amr_04, amr_05, amr_06, armor_count };

// The tunable parameters, in the order of `armor_custom_limit`.
enum Parameter : int {
  param_bst,
  param_pwr,
  param_sld,
  param_life,
  param_ext,
  param_resld,
  param_rebst,
  parameter_count
};

constexpr int top_setting = 10;
constexpr int top_armor_level = 9;

// A value for each custom setting, read at setting - 1.
using BySetting = std::array<double, top_setting>;
using ByLevel = std::array<int, top_armor_level + 1>;

struct Armor {
  std::string_view armor_name;  // The body clip.
  int armor_range;              // Lock-on range in field pixels.
  int cost_armor;
  int armor_customcost;  // Raising a setting to s costs s times this.
  Materials purchase_matels;
  BySetting armor_param_pwr;  // Dash speed.
  BySetting armor_param_bst;  // Boost capacity.
  BySetting armor_param_sld;  // Shield capacity.
  BySetting armor_param_life;
  BySetting armor_param_resld;                              // Shield regained a frame.
  BySetting armor_param_rebst;                              // Most boost regained a frame.
  ByLevel armor_param_cost;                                 // The load that it can carry.
  std::array<ByLevel, parameter_count> armor_custom_limit;  // The highest setting allowed.
};

extern const std::array<Armor, armor_count> armors;

// The order of the hangar's lists. An armor that is not here can't be bought or equipped.
constexpr std::array<int, 6> armor_sort = {amr_00, amr_01, amr_04, amr_06, amr_05, amr_03};

// What it takes to leave a level. Level 0 asks what the shop does, and the top level nothing.
Materials armor_upgrade_matels(int armor, int level);

// Missions, by id from 1.

constexpr int mission_count = 10;

struct Mission {
  std::string_view mission_name;     // The stage clip.
  int mission_timelimit;             // Seconds.
  std::array<int, 3> bonus_seconds;  // Seconds left that earn time-bonus ranks 0, 1 and 2.
  int mission_reward;
  std::array<int, 4> mission_result_border;  // A reward above these earns ranks 2 to 5.
};

extern const std::array<Mission, mission_count + 1> missions;

constexpr std::array<int, 4> mission_timebonus = {5000, 2000, 1000, 500};  // By rank.

struct Drop {
  int material = 0;  // 0 ends the list.
  int percent = 0;
};

extern const std::array<std::array<Drop, material_slots>, mission_count + 1>
    prob_mission_drop_matels;

enum EnemyId : int {
  enemy_none,
  enemy_light_gunner,
  enemy_heavy_gunner,
  enemy_tank,
  enemy_cyclops,
  enemy_flyer,
  enemy_rex,
  enemy_wasp,
  enemy_id_count
};

// Multiplies a drop's chance, by enemy id.
constexpr std::array<int, enemy_id_count> rate_enemy_drop_matels = {0, 1, 1, 1, 3, 1, 5, 5};

// The battle field

enum GroundType : int { gndtype_none, gndtype_sand01, gndtype_road01 };

// The dust that each ground type raises.
constexpr std::array<std::string_view, 3> gnd_efct = {"ef_dash_snd01", "ef_dash_snd01",
                                                      "ef_dash_smoke01"};

constexpr double gravity_pw = 1;
constexpr double gravity_max = 30;
constexpr int dead_time_limit = 60;  // Frames between a defeat and the end of the battle.
constexpr int continue_able_max = 1;

// An enemy's colouring: unhurt, hit, and hit on its weak point.
constexpr ColorTransform colortrans_normal = {};
constexpr ColorTransform colortrans_dmg = {.multiply = rgb(0xb4b4b4), .add = rgb(0x585860)};
constexpr ColorTransform colortrans_dmgweak = {.multiply = rgb(0xb48c64), .add = rgb(0x965a00)};

}  // namespace sortie
