/*
 * Ties clip names to the classes that drive them, with any extra constructor arguments, for the
 * enemies, their weapons and the boss motions.
 */
#include "enemies/classes.h"

#include <functional>

#include "enemies/cyclops.h"
#include "enemies/flyer.h"
#include "enemies/gunner.h"
#include "enemies/rex.h"
#include "enemies/tank.h"
#include "enemies/wasp.h"

namespace sortie {

void register_enemy_classes(ClipClasses& classes) {
  for (const WeaponKind& kind : enemy_weapon_kinds()) {
    // std::cref passes on the kind itself, not a copy, so the list of kinds must outlive its use
    // by the registered classes.
    classes.add<EnemyWeapon>(kind.name, std::cref(kind));
  }

  classes.add<en01_gunner00>("en01_gunner00");
  classes.add<FixedGunner>("en01_gunner01", FixedGunner::light);
  classes.add<FixedGunner>("en02_gunner02", FixedGunner::heavy);
  classes.add<en04_tank01>("en04_tank01");
  classes.add<en05_fly01>("en05_fly01");

  classes.add<enb01_cyclops>("enb01_cyclops");
  classes.add<eb01_mt_exatk01>("eb01_mt_exatk01");
  // The loop turns back at frame 29, so the blast frame, 30, is first reached after all fifteen
  // repeats.
  classes.add<BossDeath>("eb01_mt_dead01", BossDeath::big_blast_frame - 1);

  classes.add<enb02_rex>("enb02_rex");
  for (const RexMotion::Cue& cue : RexMotion::cues()) classes.add<RexMotion>(cue.motion);
  classes.add<BossDeath>("eb02_mt_dead01", BossDeath::big_blast_frame - 1);

  classes.add<enb03_wasp>("enb03_wasp");
  // Its loop takes in the big blast, which so goes off on every pass.
  classes.add<BossDeath>("eb03_mt_dead01", BossDeath::big_blast_frame);
}

}  // namespace sortie
