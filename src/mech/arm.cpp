/*
 * Works a weapon arm's magazine and its two drawings. attach_to must come first, since the other
 * methods except reload go through the holder it sets; the weapon and picture clips are then
 * looked up afresh on each use.
 */
#include "mech/arm.h"

namespace sortie {

Arm::Arm(int number, int weapon_id, ArmState& state)
    : number_(number), weapon_(weapons[weapon_id]), state_(state) {
  state_.ammo_wep = state_.maxammo_wep = weapon_.ammo_wep_a;
  state_.reload_wep = weapon_.reload_wep_a;
}

void Arm::attach_to(Clip& body) {
  holder_ = &body.child(number_ == 1 ? "weparm1" : "weparm2");
  lower();
}

// Called once per running update. A duration of 30 refills on the 31st empty call, when the share
// has just passed below zero; the next call finds the magazine loaded and clears both.
void Arm::reload() {
  if (loaded()) {
    reloadtime_wep = 0;
    state_.reload_per_wep = 0;
    return;
  }
  ++reloadtime_wep;
  const double duration = state_.reload_wep;
  state_.reload_per_wep = duration == 0 ? 0 : 1 - reloadtime_wep / duration;
  if (reloadtime_wep > duration) state_.ammo_wep = state_.maxammo_wep;
}

void Arm::park() const {
  clip().goto_and_play(WeaponClip::idle_frame);
  lower();
}

void Arm::dress(int casing_frame) const {
  // The holder first, or a new weapon clip would wear the wrong armor's casing for a frame.
  holder_->goto_and_stop(weapon_frame());
  clip().casing.goto_and_stop(casing_frame);
  show_in_hand(weapon_frame());
  holder_->move_to(picture().position());
}

void Arm::show_holder(bool shown) const {
  holder_->set_visible(shown);
  const Clip& arm = picture();
  for (const char* part : {"main", "wep", "wep2"}) arm.child(part).set_visible(!shown);
}

void Arm::show_in_hand(int frame) const {
  const Clip& arm = picture();
  for (const char* part : {"wep", "wep2"}) arm.child(part).goto_and_stop(frame);
}

}  // namespace sortie
