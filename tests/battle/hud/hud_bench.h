#pragma once

#include <algorithm>

#include "battle/hud/ui_main.h"
#include "support/test_game.h"

namespace sortie {

// The real HUD without a battle under it, so that a test alone decides what the record says.
class HudBench : public TestGame {
 public:
  explicit HudBench(ArmorId armor = amr_01, const TestSetup& setup = {})
      : TestGame(setup), hud(create_hud(armor)) {
    hud.add_frame_handler([this] { run_hud(); });
    stage.run_scripts();
  }

  int frame_of(std::string_view path) const { return hud.child(path).current_frame(); }
  const std::string& text(std::string_view path) const { return hud.text(path).value(); }
  void tap(std::string_view path) { TestGame::tap(hud.child(path)); }

  // Returns how many frames it took, or -1.
  int wait_for(std::string_view path, int frame, int limit = 200) {
    return tick_until([&] { return frame_of(path) == frame; }, limit);
  }

  ui_main& hud;
  int frames_run = 0;          // Those in which the battle would have moved.
  std::vector<Rect> fighters;  // Where the battle would say that the mech and the enemies are.

 private:
  ui_main& create_hud(ArmorId armor) {
    constexpr int empty_step = seq_result_done + 1;
    sequence().goto_and_stop(empty_step);
    sequence().init_before_game();
    global.armor_id = armor;
    global.mission_id_now = 3;
    return sequence().add_child<ui_main>("ui_main");
  }

  void run_hud() {
    hud.ui_ctrl_timer();
    if (global.game_pause == Pause::running) ++frames_run;
    hud.ctrl_hud();
    std::vector<bool> beneath;
    for (const Rect& panel : hud.panel_boxes()) {
      beneath.push_back(std::any_of(fighters.begin(), fighters.end(),
                                    [&](const Rect& fighter) { return fighter.touches(panel); }));
    }
    hud.show_through(beneath);
  }
};

}  // namespace sortie
