#pragma once

#include "core/record.h"
#include "mech/weapon_clips.h"

namespace sortie {

// One of the mech's two weapon arms: its magazine, and the two ways in which it is drawn. While it
// aims, the body's holder shows it with the weapon clip. Otherwise it is a picture that swings
// with the motion clip.
class Arm {
 public:
  // Fills the magazine.
  Arm(int number, int weapon_id, ArmState& state);

  // To be called with every new body. The arm starts out lowered.
  void attach_to(Clip& body);

  bool switched_on() const { return state_.wep_on; }
  bool loaded() const { return state_.ammo_wep > 0; }
  bool has_blade() const { return weapon_.wep_a_type == WeaponType::blade; }
  bool blade_ready() const { return has_blade() && switched_on(); }
  int weapon_frame() const { return weapon_.id + 1; }

  Clip& holder() const { return *holder_; }
  WeaponClip& clip() const { return holder_->child<WeaponClip>("main"); }

  void reload();

  // Blades and bare hands are never raised.
  void raise() const { show_holder(weapon_.id != pwep_none && !has_blade()); }
  void lower() const { show_holder(false); }
  // Cuts off whatever the weapon is doing.
  void park() const;

  // Puts the weapon into the holder and the picture, and the holder on the shoulder.
  void dress(int casing_frame) const;
  void empty_hand() const { show_in_hand(pwep_none + 1); }

 private:
  Clip& picture() const {
    return holder_->parent()->child(number_ == 1 ? "main.arm1" : "main.arm2");
  }
  void show_holder(bool shown) const;
  void show_in_hand(int frame) const;

  int number_;
  const Weapon& weapon_;
  ArmState& state_;
  Clip* holder_ = nullptr;
  int reloadtime_wep = 0;
};

}  // namespace sortie
