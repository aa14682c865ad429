// The screen after a battle. Each of its two pages waits in a loop of two frames, the second of
// which jumps back to the first until the page is done.
#pragma once

#include <vector>

#include "core/root.h"

namespace sortie {

// Ranks the mission and pays for it, lists the materials picked up, and offers a retry or the way
// back to the hangar.
class ui_missionresult : public GameClip {
 public:
  using GameClip::GameClip;

 private:
  void on_frame(int frame) override;

  void work_out_reward();
  int result_rank() const;
  void show_score_page();
  void main_script();
  void pay_reward();

  void open_items_page();
  void main_script2();
  void place_icons();
  void take_button_tap();
  void leave();
  void clear_items();

  // Whether a tap found the page complete. One that comes sooner skips the page's entrance.
  bool tapped_finished_page();
  bool cleared() const { return global.mission_clear_flg == Outcome::cleared; }
  Clip& main() const { return child("main"); }  // The page that is showing.

  const Mission& mission = missions[global.mission_id_now];
  Clip& ui_retry = child("ui_retry");
  int disp_time = 0;  // Stays 0 until the page is done.
  int mission_clear_reward = 0;
  int timebonus = 0;
  std::vector<Clip*> drop_item;
  bool item_disp_flg = false;  // The icons have been placed.
  double inter_random = 0;
};

// One kind of material on the items page, and how many were picked up.
class icon_missionresult_getitem : public Clip {
 public:
  using Clip::Clip;

  int item_type = 0;
  int num = 0;

 private:
  void on_frame(int frame) override;
};

// Asks whether to play the mission again, and answers in `retry_flg`.
class ui_retry : public GameClip {
 public:
  using GameClip::GameClip;

 private:
  void on_frame(int frame) override;
  void main_script();

  HandlerId handler_ = 0;
};

}  // namespace sortie
