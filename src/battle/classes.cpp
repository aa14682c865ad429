/*
 * Registers the classes of a battle under the names that clips are created by, with ground,
 * projectiles and effects adding their own sets.
 */
#include "battle/classes.h"

#include "battle/drops.h"
#include "battle/ground.h"
#include "battle/manager.h"
#include "battle/mission_stage.h"

namespace sortie {

void register_battle_classes(ClipClasses& classes) {
  classes.add<root_main1>("root_main1");
  classes.add<ui_lockon>("ui_lockon");
  classes.add<dropitem01>("dropitem01");
  // Missions count from 1. They share one class, told apart by the number passed along.
  for (int mission = 1; mission <= mission_count; ++mission) {
    classes.add<MissionStage>(missions[mission].mission_name, mission);
  }
  register_ground(classes);
  register_projectiles(classes);
  register_effects(classes);
}

}  // namespace sortie
