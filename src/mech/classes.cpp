/*
 * Ties clip names to the classes that run them. The fixed clips are added by name, the armor
 * bodies and weapons by walking their tables, so a new table entry is registered without a new
 * line here.
 */
#include "mech/classes.h"

#include "mech/body.h"
#include "mech/player.h"
#include "mech/weapon_clips.h"

namespace sortie {
namespace {

template <class T>
void add_both_arms(ClipClasses& classes, const WeaponKind& kind) {
  for (const int arm : {1, 2}) {
    // A kind named "x" yields "pXX_weparm1_x" and "pXX_weparm2_x".
    classes.add<T>("pXX_weparm" + std::to_string(arm) + "_" + std::string(kind.name), kind, arm);
  }
}

// There is no default, so a new cycle needs its own case or its weapons are left unregistered.
void add_weapon(ClipClasses& classes, const WeaponKind& kind) {
  // clang-format off
  switch (kind.cycle) {
    case Cycle::none:          return add_both_arms<WeaponClip>(classes, kind);
    case Cycle::automatic:     return add_both_arms<AutomaticGun>(classes, kind);
    case Cycle::tap:
    case Cycle::burst:         return add_both_arms<TapGun>(classes, kind);
    case Cycle::railgun:       return add_both_arms<Railgun>(classes, kind);
    case Cycle::heavy_gatling:
    case Cycle::light_gatling: return add_both_arms<Gatling>(classes, kind);
    case Cycle::shield:        return add_both_arms<ShieldEmitter>(classes, kind);
  }
  // clang-format on
}

}  // namespace

void register_mech_classes(ClipClasses& classes) {
  classes.add<player01>("player01");
  classes.add<wep_blds>("wep_blds");
  classes.add<p05_mt_atkblade05>("p05_mt_atkblade05");
  for (const BodyKind& kind : body_kinds) classes.add<ArmorBody>(kind.name, kind);
  for (const WeaponKind& kind : weapon_kinds) add_weapon(classes, kind);
}

}  // namespace sortie
