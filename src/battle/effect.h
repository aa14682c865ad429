#pragma once

#include "battle/battle_clip.h"
#include "platform/clip_classes.h"

namespace sortie {

// A short animation that touches nothing. It plays once and asks to be removed on its last frame.
class Effect : public BattleClip {
 public:
  using BattleClip::BattleClip;

  bool remove_flg = false;

 protected:
  void on_frame(int frame) override;
};

void register_effects(ClipClasses& classes);

}  // namespace sortie
