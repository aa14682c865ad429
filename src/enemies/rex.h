#pragma once

#include <span>

#include "enemies/boss.h"

namespace sortie {

// The second boss: a saurian with two plasma arms, which closes in to fight with tail and jaws. Its
// special attack is the breath, a beam that goes where its head points, not where the mech is.
class enb02_rex : public Boss {
 public:
  explicit enb02_rex(const ClipInit& init);

 private:
  void decide() override;
  void on_attack_request() override;
  void choose_motion() override;
  void run_motion() override;
  void handle_weapons() override;

  void hunt();
  void search();
  void jump();
  void hop(int side);
  void dash_strike();
  void back_hop();
  void tail_swipe();
  void leaping_tail();
  void triple_bite();
  void breath();
  void fire_beam();
};

// A motion of the rex that works its jaws: on the frame of each cue it sends `head` to another
// pose, or starts a stretch of the glow that plays inside it.
class RexMotion : public Clip {
 public:
  struct Cue {
    std::string_view motion;
    int frame;
    int head_frame = 0;
    int glow_frame = 0;
  };

  static std::span<const Cue> cues();

  using Clip::Clip;

 private:
  void on_frame(int frame) override;
};

}  // namespace sortie
