// The HUD's windows, and every way in which it holds the battle up: the pause menu, the slow motion
// of the mech's destruction and the continue offer.
#include "battle/hud/ui_main.h"
#include "core/mission_info.h"
#include "core/window.h"

namespace sortie {
namespace {

// The last frame on which a closing window can still be seen.
constexpr int nearly_closed = window_frame::last - 1;

bool is_open(const Clip& window) { return window.current_frame() == window_frame::open; }
bool is_closed(const Clip& window) { return window.current_frame() == window_frame::closed; }

}  // namespace

void ui_main::ui_ctrl_returnmenu() {
  if (!is_open(ui_pause_menu)) return;
  Clip& retire_decision = ui_pause_menu.child("retire_decision");
  if (is_closed(retire_decision)) {
    if (global.tapped(ui_pause_menu.child("btn_return"))) {
      retire_decision.goto_and_play(window_frame::opening);
    }
  } else if (is_open(retire_decision)) {
    if (global.tapped(retire_decision.child("btn_yes"))) {
      global.battle_end = true;
      global.mission_clear_flg = Outcome::failed;
    } else if (global.tapped(retire_decision.child("btn_no"))) {
      retire_decision.goto_and_play(window_frame::closing);
    }
  }
}

void ui_main::ui_ctrl_pause() {
  if (global.continue_flg != Continue::none) return;
  if (global.game_slow == Slow::off) {
    if (global.game_pause == Pause::resuming) global.game_pause = Pause::running;
    take_pause_taps();
  } else {
    step_slow_motion();
  }

  if (ui_pause_window_flg) {
    if (is_closed(ui_pause_menu)) open_pause_menu();
    // In every frame, or coming back to the app would restart the battle behind the menu.
    global.game_pause = Pause::paused;
  } else if (is_open(ui_pause_menu)) {
    ui_pause_menu.goto_and_play(window_frame::closing);
  }
}

// Slow motion is a pause in two frames out of three. Once it has ended, no new pause begins.
void ui_main::step_slow_motion() {
  Pause& pause = global.game_pause;
  if (pause == Pause::resuming) {
    pause = Pause::running;
  } else if (pause == Pause::paused) {
    pause = Pause::resuming;
  } else if (global.game_slow == Slow::on) {
    pause = Pause::paused;
  }
}

void ui_main::take_pause_taps() {
  Clip& menu = ui_pause_menu;
  if (is_closed(menu)) {
    if (global.tapped(menu.child("btn_pause"))) ui_pause_window_flg = true;
  } else if (is_open(menu) && is_closed(menu.child("retire_decision"))) {
    if (global.tapped(menu.child("btn_resume"))) {
      global.game_pause = Pause::resuming;
      ui_pause_window_flg = false;
    }
    if (global.tapped(menu.child("btn_lightmode"))) {
      global.light_flg = !global.light_flg;
      show_light_mode();
    }
  }
}

// The menu is filled in as it starts to open, so that it never fades in with the wrong mission.
void ui_main::open_pause_menu() {
  ui_pause_menu.goto_and_play(window_frame::opening);
  show_mission_info(ui_pause_menu.child("missioninfo"), global.mission_id_now);
  show_light_mode();
}

void ui_main::show_light_mode() {
  ui_pause_menu.child("txt_lightmode").goto_and_stop(global.light_flg ? 2 : 1);
}

void ui_main::ui_ctrl_continue() {
  // Asked once: the answer stands for the whole battle.
  if (global.is_video_ready == VideoReady::not_asked) global.is_video_ready = VideoReady::asked;
  if (global.is_video_ready == VideoReady::ready && global.continue_flg == Continue::offered &&
      is_closed(ui_continue)) {
    ui_continue.goto_and_play(window_frame::opening);
    --global.continue_able_num;
  }
  if (is_open(ui_continue)) take_continue_answer();

  const int frame = ui_continue.current_frame();
  if (frame >= window_frame::opening && frame <= nearly_closed) {
    global.game_pause = Pause::paused;
    // The gauges trail by a frame, and would still show the life before the last hit.
    barrier.clip.goto_and_stop(1);
    life.clip.goto_and_stop(1);
  }
  if (frame >= nearly_closed) {
    global.continue_flg = Continue::none;
    global.game_pause = Pause::resuming;
  }
}

// No stays available after yes, in case the video never reports back.
void ui_main::take_continue_answer() {
  if (global.tapped(ui_continue.child("btn_no"))) {
    global.continue_flg = Continue::answered;
  } else if (global.tapped(ui_continue.child("btn_yes")) && global.play_movie == Request::idle) {
    global.play_movie = Request::asked;
  }
  if (global.movie_end == VideoEnd::rewarded) {
    global.movie_end = VideoEnd::none;
    global.p_life = global.p_life_max;
    global.p_shield = global.p_shield_max;
    global.continue_flg = Continue::answered;
  }
  if (global.movie_end == VideoEnd::unrewarded || global.continue_flg == Continue::answered) {
    ui_continue.goto_and_play(window_frame::closing);
  }
}

}  // namespace sortie
