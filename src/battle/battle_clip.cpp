/*
 * Measures parts of a clip in field coordinates, and reaches the battle manager through the root
 * record.
 */
#include "battle/battle_clip.h"

#include "battle/manager.h"
#include "core/sequence.h"

namespace sortie {

Rect BattleClip::field_box(const Clip& part) const {
  Matrix placement = part.matrix();
  // Climbs from the part and ends once this clip's own matrix is applied. The part must therefore
  // be this clip or lie somewhere inside it.
  for (const Clip* inner = &part; inner != this; inner = inner->parent()) {
    placement = inner->parent()->matrix() * placement;
  }
  return part.bounds_under(placement);
}

root_main1& BattleClip::root_main() const {
  return global.main_sequence->root_main->as<root_main1>();
}

}  // namespace sortie
