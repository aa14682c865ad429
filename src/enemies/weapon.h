#pragma once

#include <span>
#include <string_view>

#include "battle/battle_clip.h"

namespace sortie {

// What a shot adds to the firing angle: `most` less a random share of `range`.
struct Spread {
  double most = 0;
  double range = 0;
};

// A row of the weapon table. The numbers are frames of the weapon's clip.
struct WeaponKind {
  enum Ammo { rounds, missiles };  // Missiles home in, and can be shot down.

  std::string_view name;
  int lock_frame;  // 0 for a weapon that never locks.
  int first_shot;
  int shot_count;
  int shot_interval;
  int return_frame;
  Ammo ammo;
  std::string_view shot_class;
  Spread first_spread;
  Spread later_spread;
};

std::span<const WeaponKind> enemy_weapon_kinds();

// A gun, launcher or cannon of an enemy. Its owner aims it and starts it; from then on the clip's
// timeline decides when the aim freezes, when each shot leaves and when it is ready again.
class EnemyWeapon : public BattleClip {
 public:
  static constexpr int idle_frame = 2;

  EnemyWeapon(const ClipInit& init, const WeaponKind& kind) : BattleClip(init), kind_(kind) {}

  bool idle() const { return current_frame() == idle_frame; }
  bool in_cycle() const { return current_frame() > idle_frame; }
  Point shot_pos() const { return child("shot_pos").position(); }

  void start_cycle();  // Does nothing unless it is idle.
  // Cuts a cycle short. A frozen aim stays frozen until the next cycle begins.
  void park() { goto_and_stop(idle_frame); }
  // For good: no cycle starts from here.
  void shut_down() { goto_and_stop(reset_frame); }

  void set_muzzle(Point muzzle);

  double shot_x = 0, shot_y = 0;  // The muzzle on the field, as the owner last told it.
  double shot_rot = 0;    // Spread adds up in here for as long as the owner leaves it alone.
  bool rot_lock = false;  // The aim is frozen.

 private:
  static constexpr int reset_frame = 1;

  void on_frame(int frame) override;
  bool fires_on(int frame) const;
  void fire(Spread spread);

  const WeaponKind& kind_;
};

}  // namespace sortie
