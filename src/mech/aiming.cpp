// Turns the arms and the head to the target, and starts the weapons' cycles.
#include "mech/player.h"

namespace sortie {
namespace {

constexpr int limiteroff_casings = 100;  // Their frames lie this far after the plain ones.
constexpr double head_lowest = -50;
constexpr double head_highest = 30;

}  // namespace

void player01::reload_weps() {
  for (Arm& arm : arms) arm.reload();
}

void player01::ctrl_arms() {
  if (in_blade_motion()) {
    atk_flg = false;
    for (const Arm& arm : arms) arm.holder().set_visible(false);
  } else if (tgt_flg) {
    aim_and_fire();
  } else {
    for (const Arm& arm : arms) arm.lower();
    point_arms(0);
    tgt_rot = 0;
    atk_flg = false;
  }

  for (const Arm& arm : arms) {
    if (!arm.switched_on()) arm.park();
    arm.clip().atk_flg = atk_flg;
    arm.dress(armor_id + 1 + (lmtoff_armormode ? limiteroff_casings : 0));
  }
  AngleProperty& gaze = head().rotation;
  gaze = std::clamp<double>(gaze, head_lowest, head_highest);
}

void player01::aim_and_fire() {
  tgt_rot = to_degrees(std::atan2(tgt_x - x, tgt_y - y)) - 90;
  // Within the body, which is mirrored to face right.
  point_arms(target_is_right() ? tgt_rot : -tgt_rot - 180);

  for (const Arm& arm : arms) {
    if (!arm.switched_on()) continue;
    arm.raise();
    WeaponClip& clip = arm.clip();
    const Point muzzle =
        muzzle_point(arm.holder(), clip.shot_pos.position(), arm.holder().rotation);
    clip.shot_x = muzzle.x;
    clip.shot_y = muzzle.y;
    clip.shot_rot = 180 - tgt_rot;
  }

  if (!atk_flg) return;
  for (const Arm* arm : {&arms[1], &arms[0]}) {
    if (arm->switched_on() && arm->loaded()) arm->clip().start_cycle();
  }
}

void player01::point_arms(double degrees) {
  for (const Arm& arm : arms) arm.holder().rotation = degrees;
  head().rotation = degrees;
}

}  // namespace sortie
