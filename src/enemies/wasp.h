#pragma once

#include "enemies/boss.h"

namespace sortie {

// The last boss: a flyer with two guns and a blade, which keeps steering for a point near the mech
// and stabs when it is close. Its special attack is the charge: it backs off, then rushes through.
class enb03_wasp : public Boss {
 public:
  explicit enb03_wasp(const ClipInit& init);

 private:
  void decide() override;
  void on_attack_request() override;
  void choose_motion() override;
  void run_motion() override;
  void handle_weapons() override;
  void move_script(double speed) override;

  void track_target();
  void hover();
  void back_off();
  void stab(std::initializer_list<int> lunges, std::initializer_list<int> hits, int end);
  void charge();
  void rush();

  double tgt_pos_x_flct = 0, tgt_pos_y_flct = 0;  // The hover point, right of and above the mech.
  double tgt_pos_rot = 0;  // The way there: 0 is left, -90 down, -180 right and -270 up.
  double temp_dist_to_tgt = 0;
  int ex_atk_cnt = 0;  // Updates of the rush so far.
};

}  // namespace sortie
