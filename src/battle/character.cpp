#include "battle/character.h"

#include <utility>

#include "core/motions.h"

namespace sortie {

// A motion has moved on by one clock when it hears of a pause, and no update sees that clock. An
// attack must not lose it, or pausing would dodge a blow: it stays stopped for one frame longer.
// Slow motion is made of pauses too, but by then the fight is decided.
void Character::run_frame() {
  if (global.game_pause == Pause::running && std::exchange(attack_held_, false)) {
    motion_clip().play();
  }
  main_script();
  if (global.game_pause != Pause::resuming || global.game_slow != Slow::off) return;
  // A motion that the resume has left resting, on a frame that stops, is not set playing again.
  attack_held_ = in_attack() && motion_clip().playing();
  if (attack_held_) motion_clip().stop();
}

bool Character::in_attack() const {
  return motion() >= mt_atkblade01 && motion() <= mt_atkbladetwin06;
}

Clip& Character::set_body(std::string_view body_class) {
  size_t place = 0;
  while (place < children().size() && children()[place].get() != body_) ++place;
  if (body_) remove_child(*body_);
  body_ = &add_child(body_class, place);
  return *body_;
}

double Character::braked(double speed, double factor) {
  return speed >= -1 && speed < 1 ? 0 : speed / factor;
}

void Character::turn_mtFB(int backward_motion) {
  const bool moving_away = side_flg * (tgt_x - x) < 0;
  if (tgt_flg && moving_away) continue_as(backward_motion);
}

void Character::turn_mtBF(int forward_motion, int clocks_back) {
  const bool moving_closer = side_flg * (tgt_x - x) > 0;
  if (!tgt_flg || moving_closer) continue_as(forward_motion, clocks_back);
}

void Character::continue_as(int motion_id, int clocks_back) {
  const int reached = clock();
  set_motion(motion_id);
  motion_clip().goto_and_play(reached - clocks_back);
}

void Character::move_and_probe(double probe_height) {
  x += mov_x;
  y += mov_y;
  hit_side.x = mov_x;
  hit_tall.move_to({-mov_x / 2, mov_y - probe_height});
}

Point Character::muzzle_point(const Clip& holder, Point shot_pos, double degrees) const {
  const Point in_body = Matrix::placing(holder.x, holder.y, 0.5, 0.5, degrees).apply(shot_pos);
  return {x + in_body.x * body_->scaleX, y + in_body.y * body_->scaleY};
}

}  // namespace sortie
