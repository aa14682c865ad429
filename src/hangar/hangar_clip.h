// What the hangar's clips have in common. Most of them wait in a loop of two frames: the second
// jumps back to the first, whose script so runs in every frame. The loops come to rest once a
// mission has been confirmed.
#pragma once

#include "core/root.h"

namespace sortie {

class HangarClip : public GameClip {
 public:
  using GameClip::GameClip;

 protected:
  static constexpr int frame_setup = 1;
  static constexpr int frame_watch = 2;
  static constexpr int frame_repeat = 3;

  bool hangar_runs() const { return global.mission_start < MissionStart::confirmed; }
  bool tapped(std::string_view button) const { return global.tapped(child(button)); }

  // The armor list or the weapon list is asked for, open or closing.
  bool list_requested() const {
    return global.set_armor_flg != ListRequest::idle ||
           global.set_wep_flg != WeaponListRequest::idle;
  }
  void drop_list_requests() {
    global.set_armor_flg = ListRequest::idle;
    global.set_wep_flg = WeaponListRequest::idle;
  }

  // Asks for the start window.
  void choose_mission(int mission) {
    global.mission_id_now = mission;
    global.mission_start = MissionStart::chosen;
  }

  // Plays from `frame` again while the hangar runs, and rests on `rest` after that.
  void loop_to(int frame, int rest) { hangar_runs() ? goto_and_play(frame) : goto_and_stop(rest); }
  void loop_to(int frame) { loop_to(frame, current_frame()); }
};

// The content of a screen. Its shell makes it anew at each opening and holds it only while the
// screen shows, so a body never asks which screen is chosen.
class ScreenBody : public HangarClip {
 public:
  using HangarClip::HangarClip;

 private:
  virtual void set_up() = 0;
  virtual void main_script() = 0;

  void on_frame(int frame) final {
    if (frame == frame_setup) set_up();
    if (frame == frame_watch) main_script();
    if (frame == frame_repeat) loop_to(frame_watch);
  }
};

// "btn" and 3 give "btn03".
inline std::string numbered(std::string_view stem, int number) {
  return std::string(stem) + (number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace sortie
