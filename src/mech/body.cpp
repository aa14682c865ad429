/*
 * Lets body clips act on their own frames: the first sets skill flags, and a slash frame publishes
 * damage.
 */
#include "mech/body.h"

namespace sortie {
namespace {

constexpr int beam_blade_atk = 100;
constexpr int great_blade_atk = 200;

constexpr int frame_slash_drawn = 2;

}  // namespace

void ArmorBody::on_frame(int frame) {
  if (frame != 1) return;
  // A null member pointer leaves the skill flags as they are.
  if (kind_.skill) global.*kind_.skill = true;
  if (kind_.ends_limiteroff) global.p_mode_limiteroff = false;
}

int wep_blds::blade_atk() const {
  return current_frame() == pwep_bld02 + 1 ? great_blade_atk : beam_blade_atk;
}

void p05_mt_atkblade05::on_frame(int frame) {
  if (frame == frame_slash_drawn) global.blade_atk = child<wep_blds>("wep_bld").blade_atk();
}

}  // namespace sortie
