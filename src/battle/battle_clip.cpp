#include "battle/battle_clip.h"

#include "battle/manager.h"
#include "core/sequence.h"

namespace sortie {

root_main1& BattleClip::root_main() const {
  return global.main_sequence->root_main->as<root_main1>();
}

}  // namespace sortie
