#pragma once

#include <vector>

#include "battle/character.h"
#include "battle/effect.h"
#include "battle/projectile.h"

namespace sortie {

class dropitem01;
class ui_lockon;
class StageBox;

// Everything that takes part in a battle, each list in the order of creation. The clips belong to
// the layers of the field.
struct BattleLists {
  Player* player = nullptr;   // From the battle's second frame on.
  std::vector<Enemy*> enemy;  // An enemy's index is its name to the locks and to the radar.
  std::vector<Projectile*> p_shots;
  std::vector<Projectile*> e_shots;
  std::vector<Projectile*> p_msls;  // The mech's shield plates.
  std::vector<Projectile*> e_msls;
  std::vector<Effect*> efct;
  std::vector<ui_lockon*> u_i;
  std::vector<dropitem01*> drop_item;
  std::vector<StageBox*> bghit_tall;  // Ground.
  std::vector<StageBox*> bghit_side;  // Walls.
};

}  // namespace sortie
