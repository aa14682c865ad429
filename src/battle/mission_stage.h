#pragma once

#include "battle/battle_clip.h"
#include "battle/mission_scripts.h"

namespace sortie {

// The stage clip of a mission, which runs its script: the start call, wave after wave, the clear.
// It asks the HUD for the start call and the boss warning, and waits until they have been shown.
class MissionStage : public BattleClip {
 public:
  MissionStage(const ClipInit& init, int mission)
      : BattleClip(init), mission_(mission), script_(mission_script(mission)) {}

  // Once a frame, paused or not. It takes one step at most.
  void main_script();

 private:
  enum class Phase { start_call, fighting, warning };

  void on_frame(int frame) override;
  void call_start();
  void move_on();
  void warn();
  void send_wave();
  void count_clear();

  const int mission_;
  const MissionScript& script_;
  Phase phase_ = Phase::start_call;
  size_t next_wave_ = 0;
  int spawned_ = 0;
  int start_cnt = 0;
  int cnt = 0;  // Frames since the clear.
};

}  // namespace sortie
