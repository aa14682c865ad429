#pragma once

#include "enemies/boss.h"

namespace sortie {

// The first boss: a one-eyed walker with a gun and a missile pod on each arm. It has no melee, and
// it is slow to turn round. Its special attack is the barrage, three seconds of all four weapons.
class enb01_cyclops : public Boss {
 public:
  explicit enb01_cyclops(const ClipInit& init);

 private:
  void decide() override;
  void on_attack_request() override;
  void choose_motion() override;
  void run_motion() override;
  void handle_weapons() override;

  void travel(int side, double speed);
  void turn_mt(int turn_motion, int next_motion);
  void jump();
  void barrage();
  void turn();
  void aim_pods();
  void carry_weapons();

  std::array<Arm, 2> pods = {{{body().child("mslpod1")}, {body().child("mslpod2")}}};
  int temp_mt_after_turn = 0;
};

// The barrage's motion. After the wind-up it rocks between two frames, and counts how long for.
class eb01_mt_exatk01 : public CountingMotion {
 public:
  static constexpr int firing_frame = 25;

  using CountingMotion::CountingMotion;

  int cnt = 0;

 private:
  void act_on(int frame) override;
};

}  // namespace sortie
