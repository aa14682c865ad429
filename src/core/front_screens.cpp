/*
 * Runs the logo, the title and the screens that wait for a tap. Each ends its step by calling
 * `advance_sequence` and then halts its clip, so that the frame loop can't end the step a second
 * time.
 */
#include "core/front_screens.h"

#include "core/sequence.h"
#include "core/window.h"

namespace sortie {
namespace {

constexpr int logo_last_frame = 70;

constexpr int frame_setup = 1;
constexpr int frame_test = 2;
constexpr int frame_repeat = 3;
constexpr int frame_continued = 4;
constexpr int frame_title_ended = 5;

}  // namespace

void makerlogo::on_frame(int frame) {
  if (frame != logo_last_frame) return;
  global.main_sequence->advance_sequence();
  stop();
}

void title_main::on_frame(int frame) {
  if (frame == frame_setup) {
    global.clear_tap();
    global.menu_id = menu_id_tutorial;
    global.ctlr_bgm_1shot("mu_title01");
  } else if (frame == frame_test) {
    take_tap();
  } else if (frame == frame_repeat) {
    // A tap in frame 2 only sets the flag; the game starts here, one frame later.
    gamestart_flg ? start_game() : goto_and_play(frame_test);
  }
}

void title_main::take_tap() {
  Clip& window = ui_window_delete_save;
  if (window.current_frame() == window_frame::closed) {
    // The window is tested first, so a tap that falls on both it and `touch_area` opens the
    // window. While it is opening or closing, neither branch takes taps.
    if (global.tapped(window)) {
      window.goto_and_play(window_frame::opening);
    } else if (global.tapped(touch_area)) {
      gamestart_flg = true;
    }
  } else if (window.current_frame() == window_frame::open) {
    const bool confirmed = global.tapped(window.child("btn_yes"));
    if (confirmed) {
      global.save_data.clear();
      global.delete_save_data = true;
      // Confirming the deletion also starts the game, without another tap.
      gamestart_flg = true;
    }
    if (confirmed || global.tapped(window.child("btn_no"))) {
      window.goto_and_play(window_frame::closing);
    }
  }
}

void title_main::start_game() {
  // Stopped for good, or leaving the app during the next logo would bring the tune back.
  global.ctlr_bgm(mu_stop);
  global.main_sequence->advance_sequence();
  goto_and_stop(frame_title_ended);
}

void TapToContinue::on_frame(int frame) {
  if (frame != frame_test) return;
  // With 100, the first hundred tests only count, and the next is the first to look for a tap.
  if (cnt < deaf_frames_) {
    ++cnt;
  } else if (global.tapped(child("main"))) {
    global.main_sequence->advance_sequence();
    goto_and_stop(frame_continued);
  }
}

}  // namespace sortie
