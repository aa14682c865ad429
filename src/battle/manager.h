#pragma once

#include <string_view>

#include "battle/lists.h"

namespace sortie {

// One battle. The manager creates and removes every object on the field, decides every collision
// and runs the battle loop; the objects only move and animate themselves, and call nothing of it
// but its spawners.
//
// A new object's frame 1 runs after its spawner has returned. A spawner that refuses does not say
// so. Positions are field pixels and angles are degrees.
class root_main1 : public GameClip {
 public:
  using GameClip::GameClip;

  void born_enemy(double x, double y, std::string_view enemy_class, int enemy_type, int radar_size);

  // These refuse unless the battle is running: not paused, not resuming and not over.
  void born_p_shot(std::string_view shot_class, double x, double y, double rotation);
  void born_e_shot(std::string_view shot_class, double x, double y, double rotation);
  void born_e_msl(std::string_view shot_class, double x, double y, double rotation);
  void born_p_sld(std::string_view shot_class, double x, double y, double rotation, int arm);

  // These refuse only once the battle is over.
  void born_efct(double x, double y, std::string_view effect_class);
  void born_efct_rot(double x, double y, double rotation, std::string_view effect_class);

  const BattleLists& lists() const { return lists_; }

 private:
  BattleLists lists_;
};

}  // namespace sortie
