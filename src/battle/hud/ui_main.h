#pragma once

#include <array>

#include "battle/hud/radar.h"
#include "battle/hud/see_through.h"
#include "core/root.h"

namespace sortie {

// The battle's head-up display, placed at the stage's origin. Besides showing the battle it owns
// some of its rules: the clock, the kill chain, the shield's regeneration, the arm switches, and
// pause, slow motion, retire and the continue offer. It needs nothing but the record, and the
// places of those who fight, to let them show through its panels.
class ui_main : public GameClip {
 public:
  using GameClip::GameClip;

  // The battle loop calls these in every frame, paused or not.
  void ui_ctrl_timer();  // Before the mission script.
  void ctrl_hud();       // Everything else, last.
  const std::vector<Rect>& panel_boxes() { return panels.boxes(); }
  void show_through(const std::vector<bool>& fighter_beneath) {
    panels.show_through(fighter_beneath);
  }

  ui_radar& rader = child<ui_radar>("rader");
  ui_tgt_arrow& tgt_arrow = child<ui_tgt_arrow>("tgt_arrow");

 private:
  // A bar with frames 1 to 100, which trails its value by one update.
  struct Gauge {
    void show(double value, double maximum);

    Clip& clip;
    int next_frame = 0;
  };

  struct ArmIcon {
    Clip& button;
    Clip& iconbase = button.child("iconbase");
    Clip& main = button.child("main");
    Clip& bar_reload = button.child("bar_reload");
    Clip& logo_reload = button.child("logo_reload");
    TextField& nums_ammo = button.text("nums_ammo");
  };

  void on_frame(int frame) override;

  // Only while the battle is running.
  void ui_ctrl_reload();
  void ui_ctrl_chain();
  void ui_ctrl_vital();
  void ui_ctrl_tgt_vital();
  void ui_ctrl_wepicons();
  void ui_ctrl_missioncall();
  void ui_ctrl_warning();

  // In every frame. They decide the next frame's `game_pause`.
  void ui_ctrl_returnmenu();
  void ui_ctrl_pause();
  void ui_ctrl_continue();

  void count_chain();
  void show_chain();
  void run_shield();
  void run_out_of_life();
  void offer_limiter_off();
  void run_arm_icon(const ArmIcon& icon, ArmState& arm, int weapon);

  void step_slow_motion();
  void take_pause_taps();
  void open_pause_menu();
  void show_light_mode();
  void take_continue_answer();

  Clip& ui_timer = child("ui_timer");
  TextField& nums_timer_sec = ui_timer.text("nums_timer_sec");
  TextField& nums_timer_dec = ui_timer.text("nums_timer_dec");
  TextField& nums_score = text("nums_score");

  Clip& ui_vital = child("ui_vital");
  Clip& life_barrier = ui_vital.child("life_barrier");
  Clip& ui_btn_lmtoff = ui_vital.child("ui_btn_lmtoff");
  Clip& ui_shielddown = ui_vital.child("ui_shielddown");
  Clip& armor_picture = ui_vital.child("icon_armor.main");
  Clip& ui_lifedanger = child("ui_lifedanger");
  Gauge barrier{life_barrier.child("barrier")};
  Gauge life{life_barrier.child("life")};
  Gauge boost{ui_vital.child("boost")};
  Gauge rage{ui_vital.child("rage")};

  Clip& ui_chain = child("ui_chain");
  Clip& chain_panel = ui_chain.child("main");
  Clip& chain_bar = chain_panel.child("bar");
  std::array<Clip*, 3> chain_digits = {&chain_panel.child("num1"), &chain_panel.child("num10"),
                                       &chain_panel.child("num100")};
  TextField& drop_bonus = chain_panel.text("drop_bonus");
  TextField& drop_bonus2 = chain_panel.text("drop_bonus2");
  int old_destroy_num = 0;
  int chain_num = 0;
  int chain_time = 0;  // Frames since an enemy was last hurt.

  Clip& tgt_vital = child("tgt_vital");
  Clip& ui_tgt_life = tgt_vital.child("main.ui_tgt_life");

  ArmIcon icons_wep1{child("wepicons.icons_wep1")};
  ArmIcon icons_wep2{child("wepicons.icons_wep2")};
  Clip& btn_reload = child("btn_reload");

  Clip& ui_missioncall = child("ui_missioncall");
  Clip& ui_warning = child("ui_warning");

  Clip& ui_pause_menu = child("ui_pause_menu");
  Clip& ui_continue = child("ui_continue");
  bool ui_pause_window_flg = false;  // The pause menu is wanted open.

  SeeThroughPanels panels{*this};
};

}  // namespace sortie
