#pragma once

#include "core/root.h"

namespace sortie {

// The frames of the sequence. It waits on those that create a screen and plays through the rest;
// the gaps are short black pauses.
enum Step : int {
  seq_boot = 1,
  seq_logo = 2,
  seq_logo_done = 3,
  seq_title = 4,
  seq_title_done = 5,
  seq_hangar = 6,
  seq_hangar_done = 7,
  seq_battle = 8,
  seq_battle_done = 9,
  seq_result = 10,
  seq_result_done = 11,
  seq_branch = 20,
  seq_ending = 25,
  seq_ending_done = 26,
  seq_return = 34,
};

// The top-level sequence: logo, title, then hangar, battle and result in a circle.
class main_sequence1 : public GameClip {
 public:
  using GameClip::GameClip;

  // How a screen ends itself. The next step runs at once and takes that screen off the stage.
  void advance_sequence() { goto_and_play(current_frame() + 1); }
  void init_before_game();

  // Each is null unless its screen is showing.
  Clip* maker_logo = nullptr;
  Clip* maintitle = nullptr;
  Clip* mainmenu = nullptr;
  Clip* root_main = nullptr;
  Clip* mission_result = nullptr;
  Clip* thxplay01 = nullptr;

 private:
  void on_frame(int frame) override;
  void boot();
  void leave_title();
  void enter_hangar();
  void enter_battle();
  void enter_result();
  void leave_result();
  void branch();

  void open(Clip*& screen, std::string_view screen_class);
  void close(Clip*& screen);
};

}  // namespace sortie
