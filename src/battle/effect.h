#pragma once

#include "battle/battle_clip.h"

namespace sortie {

// A short animation that plays once, touches nothing, and then asks to be removed.
class Effect : public BattleClip {
 public:
  using BattleClip::BattleClip;

  bool remove_flg = false;
};

}  // namespace sortie
