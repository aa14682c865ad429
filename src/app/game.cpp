/*
 * Gathers one table of clip classes by passing it through the registration function of each
 * subsystem in turn; only the core's is also handed the services.
 */
#include "app/game.h"

#include "battle/classes.h"
#include "battle/hud/classes.h"
#include "core/classes.h"
#include "enemies/classes.h"
#include "hangar/classes.h"
#include "mech/classes.h"

namespace sortie {

ClipClasses game_classes(const Services& services) {
  ClipClasses classes;
  register_core_classes(classes, services);
  register_battle_classes(classes);
  register_hud_classes(classes);
  register_mech_classes(classes);
  register_enemy_classes(classes);
  register_hangar_classes(classes);
  return classes;
}

}  // namespace sortie
