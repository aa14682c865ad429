#pragma once

#include "enemies/turret.h"

namespace sortie {

// The flyer hangs in the air and moves in darts: at the mech from afar, anywhere once it is close.
// Its eye is its gun.
class en05_fly01 : public TurretEnemy {
 public:
  explicit en05_fly01(const ClipInit& init);

 private:
  void set_up() override;
  void fall() override;
  void decide() override;
  void on_attack_request() override;
  void choose_motion() override;
  void run_motion() override;

  void dart();
};

}  // namespace sortie
