// The few things that the mech's body clips decide for themselves. A body's frame is the motion
// id, and the controller moves it from one to the next.
#pragma once

#include <array>
#include <string_view>

#include "core/root.h"

namespace sortie {

struct BodyKind {
  std::string_view name;
  bool MechState::*skill;  // Null for none.
  bool ends_limiteroff = false;
};

constexpr std::string_view limiteroff_body = "player03lmtoff_main";

constexpr std::array<BodyKind, 7> body_kinds = {{
    {"player00_main", &MechState::p_skill_human},
    {"player01_main", &MechState::p_skill_antimsl},
    {"player03_main", &MechState::p_skill_limiteroff, true},
    {"player04_main", nullptr},
    {"player05_main", &MechState::p_skill_shortdash},
    {"player06_main", &MechState::p_skill_flightsystem},
    {limiteroff_body, &MechState::p_skill_limiteroff},
}};

// Switches on its armor's skill.
class ArmorBody : public GameClip {
 public:
  ArmorBody(const ClipInit& init, const BodyKind& kind) : GameClip(init), kind_(kind) {}

 private:
  void on_frame(int frame) override;

  const BodyKind& kind_;
};

// A lit blade in a blade motion, on frame weapon id + 1.
class wep_blds : public Clip {
 public:
  using Clip::Clip;

  int blade_atk() const;
};

// Armor 5's air slash, which holds its last pose. It also publishes its blade's damage early, but
// the mech's next update takes that back before anything is cut.
class p05_mt_atkblade05 : public GameClip {
 public:
  using GameClip::GameClip;

 private:
  void on_frame(int frame) override;
};

}  // namespace sortie
