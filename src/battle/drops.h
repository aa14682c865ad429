// The materials that destroyed enemies leave.
#pragma once

#include <vector>

#include "battle/character.h"

namespace sortie {

// One material on the field. It pops up out of the wreck and then flies at the mech, through
// ground and walls, until it is picked up.
class dropitem01 : public BattleClip {
 public:
  using BattleClip::BattleClip;

  void main_script();
  bool within_reach(const Player& mech) const;
  void collect();

  int item_type = 0;  // The material, set by the spawner.
  bool remove_flg = false;

 private:
  void on_frame(int frame) override;
  void pop();
  void home();

  bool launched_ = false;  // It waits out the frame in which it was made.
  int cnt_to_get = 10;     // Updates until it can be picked up.
  int cnt = 0;             // Updates of its pop.
  double spd = 30;
  double mov_x = 0, mov_y = -20;
};

// The materials that one death yields. Bosses and a long chain raise every chance.
std::vector<int> roll_drops(CTRL_PR& global, int mission, EnemyId enemy);

}  // namespace sortie
