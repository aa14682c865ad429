/*
 * Moves a shot from its setup on frame 1 to its end: an update takes a step, counts down the
 * lifetime and tests for the burst. Ending a shot only raises `remove_flg`; nothing here deletes
 * the clip.
 */
#include "battle/projectile.h"

#include "battle/manager.h"

namespace sortie {

Projectile::Projectile(const ClipInit& init, const ShotKind& kind)
    : BattleClip(init),
      spd(kind.spd),
      life(kind.life),
      lifetime(kind.lifetime),
      atk(kind.atk),
      hit_effect_(kind.hit_effect) {}

void Projectile::on_frame(int frame) {
  if (frame == 1) set_up();
}

void Projectile::look_hostile() {
  constexpr int frame_hostile = 2;
  if (Clip* side = main.find("side")) side->goto_and_stop(frame_hostile);
}

void Projectile::update() {
  fly();
  count_down();
  if (spent()) burst();
}

void Projectile::aim() {
  mov_x = -std::cos(to_radians(shot_rot)) * spd;
  mov_y = -std::sin(to_radians(shot_rot)) * spd;
}

void Projectile::fly() {
  x += mov_x;
  y += mov_y;
}

bool Projectile::count_down() {
  // A lifetime of 10 lasts ten updates; the eleventh finds 0 and raises the flag.
  if (lifetime <= 0) {
    remove_flg = true;
    return false;
  }
  --lifetime;
  return true;
}

void Projectile::burst() {
  if (!hit_effect_.empty()) root_main().born_efct(x, y, hit_effect_);
  remove_flg = true;
}

}  // namespace sortie
