/*
 * Turns one stream of random numbers into play. Each frame may first bring an outside event, then
 * either begins a gesture or carries on the one in progress, and then ticks the game. Every choice
 * draws from the same stream, so an added, dropped or reordered draw changes all the play that
 * follows for a given seed.
 */
#include "support/monkey.h"

namespace sortie {

void Monkey::scramble(Progress& progress) {
  progress.armor_id = armor_sort[below(armor_sort.size())];
  progress.wep1_id = below(weapon_count);
  progress.wep2_id = below(weapon_count);
  progress.get_armor[progress.armor_id] = 1;
  // Marks the chosen gear as owned; both arms may have drawn the same weapon.
  progress.get_wep_a[progress.wep1_id] = progress.get_wep_a[progress.wep2_id] = 1;
  progress.armor_lv[progress.armor_id] = below(top_armor_level + 1);
  for (PerId* settings :
       {&progress.armor_set_bst, &progress.armor_set_pwr, &progress.armor_set_sld,
        &progress.armor_set_life, &progress.armor_set_resld, &progress.armor_set_rebst}) {
    (*settings)[progress.armor_id] = 1 + below(top_setting);
  }
  // Clears missions from the first onwards without gaps: a draw of 3 marks 1 to 3, and 0 marks
  // none. Entry 0 is left alone.
  std::fill_n(progress.cleared_mission.begin() + 1, below(mission_count + 1), 1);
  if (chance(0.3)) progress.get_cp = below(50'000);
  if (chance(0.3)) progress.get_matels.fill(below(6));
}

void Monkey::play_frame() {
  interrupt();
  if (frames_to_hold_ == 0) {
    if (chance(0.4)) start_gesture();
  } else {
    const Point pointer = game_.stage.pointer();
    game_.stage.move_pointer({pointer.x + speed_.x, pointer.y + speed_.y});
    // The count starts at the press, so a hold of 1 is released in the very next frame, after one
    // last move.
    if (--frames_to_hold_ == 0) game_.release();
  }
  game_.tick();
}

Point Monkey::any_point(const Rect& area) {
  const double x = area.left + random_.next() * area.width();
  return {x, area.top + random_.next() * area.height()};
}

Point Monkey::any_control() {
  controls_.clear();
  // Gathered anew for each gesture, since windows come and go.
  find_controls(game_.sequence());
  return controls_.empty() ? any_point(stage_area)
                           : controls_[below(static_cast<int>(controls_.size()))];
}

void Monkey::find_controls(const Clip& clip) {
  const std::string_view name = clip.name();
  if (name.starts_with("btn_") || name.starts_with("stg_") || name.starts_with("icon") ||
      name == "hit_area") {
    const Rect box = clip.bounds();
    // Controls without size or centered off the stage can't be tapped and are passed over, but
    // their children are still searched.
    if (!box.empty() && stage_area.contains(box.center())) controls_.push_back(box.center());
  }
  for (const auto& child : clip.children()) find_controls(*child);
}

void Monkey::start_gesture() {
  const bool fighting = game_.step() == seq_battle;
  const bool taps = chance(fighting ? 0.3 : 0.8);
  // In a battle the buttons are mostly left alone, or it would always be paused or given up.
  const bool aims = taps && chance(fighting ? 0.05 : 0.6);
  game_.press(aims ? any_control() : any_point(stage_area));
  // A tap stays put; otherwise the pointer moves by up to 30 each way in every frame.
  speed_ = taps ? Point{} : any_point(Rect::sized(-30, -30, 60, 60));
  // Nine in ten gestures last one or two frames, the rest up to 30.
  frames_to_hold_ = chance(0.9) ? 1 + below(2) : 1 + below(30);
}

void Monkey::interrupt() {
  if (chance(0.002)) game_.stage.deactivate();
  // Far likelier than losing focus, so the game sleeps for about 20 frames on average.
  if (chance(0.05)) game_.stage.activate();
  // finish() needs a sound to have been started.
  if (chance(0.001) && !game_.sound.started.empty()) game_.sound.finish();
  if (chance(0.001)) game_.ads.has_stock = chance(0.8);
  if (game_.ads.video_showing && chance(0.05)) game_.ads.end_video(chance(0.7));
}

}  // namespace sortie
