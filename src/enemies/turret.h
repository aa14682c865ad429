#pragma once

#include "enemies/controller.h"

namespace sortie {

// How a turret turns, in degrees; up is positive whichever way the body faces.
struct Turret {
  double step;  // In one update.
  double lowest;
  double highest;
};

// How a machine with a turret blows up: a string of small blasts, with one large one among them.
struct Wreck {
  Rect blast_area;
  int big_blast_clock;
  std::string_view big_blast;
  double big_blast_height;
};

// What the tank and the flyer share: one weapon in the holder `cannon`, which creeps after the mech
// instead of snapping to it, and so can be outrun.
class TurretEnemy : public EnemyController {
 protected:
  TurretEnemy(const ClipInit& init, const Turret& turret);

  // It can't turn round in the middle of a shot.
  void face_target_or_movement();
  void die(const Wreck& wreck);

 private:
  void handle_weapons() override;
  void turn_turret();

  Turret turret_;
  Clip& cannon = body().child("cannon");
  EnemyWeapon& gun_ = cannon.child<EnemyWeapon>("main");
};

}  // namespace sortie
