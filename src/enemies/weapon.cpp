#include "enemies/weapon.h"

#include "battle/manager.h"

namespace sortie {
namespace {

using enum WeaponKind::Ammo;

constexpr Spread none;
constexpr Spread tight = {1, 2};
constexpr Spread loose = {2, 4};
constexpr Spread wide = {4, 8};
constexpr Spread clockwise = {4, 4};

// clang-format off
constexpr WeaponKind weapon_kinds[] = {
    // clip               lock first shots every return ammo  projectile      spread: first, later
    {"e01_weparm2_mg01",  18,  25,   3,    4,    38, rounds,   "shot_e_mg01",  loose,     loose},
    {"e01_weparm2_msl01", 18,  25,   1,    1,    30, missiles, "shot_e_msl01", clockwise, none},
    {"e02_weparm2_mg01",  24,  26,   3,    4,    39, rounds,   "shot_e_mg01",  loose,     tight},
    {"e02_weparm2_msl01", 18,  25,   3,    5,    40, missiles, "shot_e_msl01", clockwise, clockwise},
    {"e02_weparm2_sr01",  23,  25,   1,    1,    38, rounds,   "shot_e_cn01",  none,      none},
    {"e04_cannon_main2",  20,  31,   1,    1,    50, rounds,   "shot_cn01",    none,      none},
    {"e05_eye_main",      20,  31,   1,    1,    50, rounds,   "shot_e_ecn01", none,      none},
    {"eb01_weparm_mg01",  15,  17,   6,    3,    35, rounds,   "shot_mg01",    wide,      wide},
    {"eb01_mslpod_main",  0,   5,    1,    1,    14, missiles, "shot_msl02",   clockwise, none},
    {"eb02_arm1_main",    15,  17,   6,    3,    35, rounds,   "shot_plsm01",  wide,      wide},
    {"eb03_weparm1_main", 15,  17,   3,    5,    31, rounds,   "shot_ecn01",   none,      none},
};
// clang-format on

}  // namespace

std::span<const WeaponKind> enemy_weapon_kinds() { return weapon_kinds; }

void EnemyWeapon::start_cycle() {
  if (!idle()) return;
  rot_lock = false;
  goto_and_play(idle_frame + 1);
}

void EnemyWeapon::set_muzzle(Point muzzle) {
  shot_x = muzzle.x;
  shot_y = muzzle.y;
}

void EnemyWeapon::on_frame(int frame) {
  if (frame == reset_frame) {
    shot_x = shot_y = shot_rot = 0;
    rot_lock = false;
  } else if (frame == kind_.lock_frame) {
    rot_lock = true;
  } else if (fires_on(frame)) {
    fire(frame == kind_.first_shot ? kind_.first_spread : kind_.later_spread);
  } else if (frame == kind_.return_frame) {
    rot_lock = false;
    park();
  }
}

bool EnemyWeapon::fires_on(int frame) const {
  const int since_first = frame - kind_.first_shot;
  return since_first >= 0 && since_first % kind_.shot_interval == 0 &&
         since_first / kind_.shot_interval < kind_.shot_count;
}

// The battle makes no shot while it is paused or resuming, for either side, and a weapon keeps none
// back for later: a firing frame that runs then still turns the aim by its spread, but that shot is
// lost and the cycle goes on, as the mech's own weapons spend a round that the battle refuses.
void EnemyWeapon::fire(Spread spread) {
  if (global.battle_end) return;
  if (spread.range > 0) shot_rot += spread.most - global.random() * spread.range;
  if (kind_.ammo == missiles) {
    root_main().born_e_msl(kind_.shot_class, shot_x, shot_y, shot_rot);
  } else {
    root_main().born_e_shot(kind_.shot_class, shot_x, shot_y, shot_rot);
  }
}

}  // namespace sortie
