// The clips in the mech's arm holders. The mech aims one and sends it to its fire frame; from there
// its own frames fire, wait or loop, and bring it back to its idle frame.
//
// A clip spends its rounds even when the spawner refuses the shot, as it does in a pause.
#pragma once

#include "battle/battle_clip.h"
#include "mech/weapon_table.h"

namespace sortie {

// On its own, this is the empty arm.
class WeaponClip : public BattleClip {
 public:
  static constexpr int idle_frame = 2;

  WeaponClip(const ClipInit& init, const WeaponKind& kind, int arm);

  // Does nothing to a clip that is in its cycle already.
  void start_cycle();

  // Written by the mech in each update.
  double shot_x = 0, shot_y = 0;  // The muzzle, on the field.
  double shot_rot = 0;
  bool atk_flg = false;

  Clip& casing = child("main");
  const Clip& shot_pos = child("shot_pos");

 protected:
  // A new or resumed clip runs into this frame, which sends it back to idle.
  static constexpr int frame_settle = 3;

  bool ends_cycle(int frame) const { return frame == frame_settle || frame == timing.return_frame; }
  bool triggered() const { return atk_flg && global.ctrl_touch == Direction::tap; }
  int& ammo() const { return global.arm(arm).ammo_wep; }

  // Once the battle is over, a clip freezes where it would next have acted.
  bool halts();
  void rest();
  void fire();

  const WeaponKind& kind;
  const int arm;
  const Timing timing;
  const int fire_frame;

 private:
  double scatter(double most);
};

// Fires once in each cycle, for as long as the mech keeps starting it.
class AutomaticGun : public WeaponClip {
 public:
  using WeaponClip::WeaponClip;

 private:
  void on_frame(int frame) override;
};

// Waits for a tap, and then fires once or a burst of three.
class TapGun : public WeaponClip {
 public:
  using WeaponClip::WeaponClip;

 private:
  void on_frame(int frame) override;
  bool fires_on(int frame) const;
};

// Charges, and then waits for a tap.
class Railgun : public WeaponClip {
 public:
  using WeaponClip::WeaponClip;

 private:
  void on_frame(int frame) override;
  void repeat_from(int frame);
  void go_on_from(int frame);

  int charge_pt = 0;
};

// Spins up, fires in a loop, and picks up again without a new spin-up while it is running down.
class Gatling : public WeaponClip {
 public:
  using WeaponClip::WeaponClip;

 private:
  void on_frame(int frame) override;
  void go_idle(int frame);
  void keep_firing_from(int frame);
};

// Holds plates in front of itself. A plate takes its own round, and only if it stops something.
class ShieldEmitter : public WeaponClip {
 public:
  using WeaponClip::WeaponClip;

 private:
  void on_frame(int frame) override;
  void make_plate();
};

}  // namespace sortie
