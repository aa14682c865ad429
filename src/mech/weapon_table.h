// How each weapon fires. Its magazine and reload time are with its price, in core/tables.cpp.
#pragma once

#include <array>
#include <string_view>

namespace sortie {

enum class Cycle { none, automatic, tap, burst, railgun, heavy_gatling, light_gatling, shield };

// What leaves the muzzle on one firing frame. Each scatter is the most that a draw can give, to
// either side, and the draws add up: a shotgun's pellets wander off the line one after another.
struct Volley {
  std::string_view shot;
  int shots = 1;
  int rounds = 1;
  double turn = 0;                   // Degrees, once.
  double turn_each = 0;              // Degrees, before each shot.
  double offset_each = 0;            // Pixels, before each shot.
  std::string_view last_round = {};  // Takes the place of the shot that empties the magazine.
};

// Frames of a weapon's clip.
struct Timing {
  int first_shot = 0;
  int return_frame = 0;
};

struct WeaponKind {
  std::string_view name;  // Its clips are pXX_weparm1_<name> and pXX_weparm2_<name>.
  Cycle cycle;
  Timing arm1, arm2;
  Volley volley;
};

// The blades have no clip of their own.
extern const std::array<WeaponKind, 14> weapon_kinds;

}  // namespace sortie
