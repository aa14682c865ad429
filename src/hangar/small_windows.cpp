/*
 * Keeps the shared window flags and the title bar's counters in step with what is on show. The
 * flags set and cleared here tell other screens when to hold still.
 */
#include "hangar/small_windows.h"

#include "core/window.h"
#include "hangar/rules.h"

namespace sortie {
namespace {

constexpr int counters_rest_frame = 5;

// Starts a move only from a resting frame, so an opening or closing is never cut short. Called on
// each watch frame, it catches up with a wish that changed in the meantime.
void keep_open_while(bool wanted, Clip& window) {
  if (wanted && window.current_frame() == window_frame::closed) {
    window.goto_and_play(window_frame::opening);
  }
  if (!wanted && window.current_frame() == window_frame::open) {
    window.goto_and_play(window_frame::closing);
  }
}

}  // namespace

void Subwindow::on_frame(int frame) {
  if (frame == window_frame::opening) global.open_subwindow_flg = true;
  if (frame == window_frame::last) global.open_subwindow_flg = false;
}

void ui_window_cp::on_frame(int frame) {
  if (frame == frame_repeat) loop_to(frame_watch, counters_rest_frame);
  if (frame != frame_watch) return;
  keep_open_while(global.ui_cpwindow_on, window_cp);
  nums_cp.set(global.get_cp);
  keep_open_while(global.ui_costwindow_on, window_cost);
  cost_max.set(capacity_of(global, global.armor_id));
  cost_now.set(used_cost(global));
}

void ui_window_error::on_frame(int frame) {
  // During the tutorial a tap belongs to the help page, so it must not dismiss the error as well.
  if (frame == window_frame::open && !global.tutorial_now && tapped("main.btn_ok")) {
    goto_and_play(looping_window_closing);
  }
  if (frame == window_frame::last) global.ui_error_flg = ui_error_none;
}

}  // namespace sortie
