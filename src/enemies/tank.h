#pragma once

#include "enemies/turret.h"

namespace sortie {

// The tank crawls to and fro and fires single shells from a turret that turns slowly.
class en04_tank01 : public TurretEnemy {
 public:
  explicit en04_tank01(const ClipInit& init);

 private:
  void set_up() override;
  void decide() override;
  void choose_motion() override;
  void run_motion() override;

  void roll();
};

}  // namespace sortie
