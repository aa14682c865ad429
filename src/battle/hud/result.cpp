/*
 * Runs the screen after a battle from its own timeline: the score page is set up and loops, the
 * reward is paid, then the items page is set up, loops and is left. Both loops wait on disp_time,
 * which a tap raises to page_done and open_items_page() sets back to 0 in between. The reward must
 * be worked out before the score page shows and ranks it. The retry window answers through
 * global.retry_flg, which the items page checks on each pass.
 */
#include "battle/hud/result.h"

#include <algorithm>

#include "core/sequence.h"
#include "core/window.h"
#include "platform/stage.h"

namespace sortie {
namespace {

enum ResultFrame {
  frame_setup = 1,
  frame_score = 2,
  frame_score_repeat = 3,
  frame_items_setup = 4,
  frame_items = 5,
  frame_items_repeat = 6,
  frame_ended = 7,
};

// The frames of either page's entrance.
enum PageFrame { page_shows_icons = 20, page_complete = 55, page_at_rest = 56 };
enum LogoFrame { logo_cleared = 1, logo_failed = 2 };

constexpr int page_done = 200;
constexpr int lowest_rank = 1;
constexpr int most_materials = 99;
constexpr Point first_icon = {120, 200};
constexpr double icon_spacing = 70;
constexpr double interstitials_per_thousand = 400;

// Even the slowest clear earns the last bonus of the table.
int time_bonus(const Mission& mission, int frames_taken) {
  const double cleartime =  // The seconds that were left.
      mission.mission_timelimit - static_cast<double>(frames_taken) / frames_per_second;
  size_t timebonus_rank = 0;
  // Stops at the first entry that the seconds left reach. With entries of 60 and 30 and 45 seconds
  // left, 45 misses 60 but reaches 30, so the rank is 1. If every entry is missed the rank equals
  // their number, so mission_timebonus needs one entry more than bonus_seconds.
  while (timebonus_rank < mission.bonus_seconds.size() &&
         cleartime < mission.bonus_seconds[timebonus_rank]) {
    ++timebonus_rank;
  }
  return mission_timebonus[timebonus_rank];
}

}  // namespace

void ui_missionresult::on_frame(int frame) {
  switch (frame) {
    case frame_setup:
      global.menu_id = menu_id_equip;
      global.inters_load_start = Request::asked;
      work_out_reward();
      return show_score_page();
    case frame_score:
      return main_script();
    case frame_score_repeat:
      if (disp_time < page_done) return goto_and_play(frame_score);
      // Paid between the two loops, which the timeline passes once, and not inside a loop, where
      // it would be paid again on each pass.
      pay_reward();
      return goto_and_play(frame_items_setup);
    case frame_items_setup:
      return open_items_page();
    case frame_items:
      return main_script2();
    case frame_items_repeat:
      if (disp_time < page_done) return goto_and_play(frame_items);
      leave();
      return goto_and_play(frame_ended);
    case frame_ended:
      return clear_items();
    default:
      return;
  }
}

// A failed mission earns its score alone.
void ui_missionresult::work_out_reward() {
  if (cleared()) {
    mission_clear_reward = mission.mission_reward;
    timebonus = time_bonus(mission, global.result_cleartime);
  }
  // The rank, the score page and pay_reward() all read this sum. After a failure the other two
  // terms still hold their initial 0.
  global.result_reward = mission_clear_reward + global.result_score + timebonus;
}

int ui_missionresult::result_rank() const {
  int rank = lowest_rank;
  for (const int border : mission.mission_result_border) {
    // Counts the borders passed, so their order doesn't matter. With borders of 1000, 2000 and
    // 3000, a reward of 2500 gives rank 3, while exactly 2000 gives 2. A failure stays at the
    // lowest rank.
    if (cleared() && global.result_reward > border) ++rank;
  }
  return rank;
}

void ui_missionresult::show_score_page() {
  const Clip& page = main();
  page.child("logo_missionresult").goto_and_stop(cleared() ? logo_cleared : logo_failed);
  page.text("num_score.nums").set(global.result_score);
  page.text("num_clearbonus.nums").set(mission_clear_reward);
  page.text("num_cleartime.nums").set(timebonus);
  page.text("num_compbonus.nums").set(global.result_compbonus);
  page.text("num_reward.nums").set(global.result_reward);
  page.child("logo_resultrank").goto_and_stop(result_rank());
  child("mission_title").goto_and_stop(global.mission_id_now);
}

void ui_missionresult::main_script() {
  if (tapped_finished_page()) disp_time = page_done;
}

bool ui_missionresult::tapped_finished_page() {
  if (!global.tapped(main())) return false;
  if (main().current_frame() >= page_complete) return true;
  // This tap is used up by the skip: it returns false, so leaving the page or pressing one of its
  // buttons takes another.
  main().goto_and_stop(page_at_rest);
  return false;
}

void ui_missionresult::pay_reward() {
  // Adds no more than the room left: 50 below the limit, a reward of 80 pays 50.
  global.get_cp += std::min(global.result_reward, most_credits - global.get_cp);
}

void ui_missionresult::open_items_page() {
  disp_time = 0;
  // Drawn once as the page opens, so the chance is not rolled again by further taps.
  inter_random = global.random() * 1000;
  // The battle has added its pick-ups one by one, without a limit.
  for (int& count : global.get_matels) count = std::clamp(count, 0, most_materials);
}

void ui_missionresult::main_script2() {
  // Not a test for the exact frame, because a tap can carry the page from before frame 20 straight
  // to 56. The flag keeps the icons from being added again on the next pass.
  if (!item_disp_flg && main().current_frame() >= page_shows_icons) place_icons();
  // The page is asked first, so that a tap can still skip its entrance; the buttons are dead until
  // the retry window has closed completely.
  if (tapped_finished_page() && ui_retry.current_frame() == window_frame::closed) take_button_tap();
  // A retry ends the page here and not in take_button_tap(), so it asks for no interstitial.
  if (global.retry_flg) disp_time = page_done;
}

void ui_missionresult::place_icons() {
  item_disp_flg = true;
  Point place = first_icon;
  for (size_t id = 0; id < global.temp_get_matels.size(); ++id) {
    // Skipped before the place moves on, so the row has no gaps: with only ids 1 and 3 picked up,
    // the icons stand at x = 120 and 190.
    if (global.temp_get_matels[id] <= 0) continue;
    auto& icon = main().add_child<icon_missionresult_getitem>("icon_missionresult_getitem", 1);
    icon.move_to(place);
    icon.item_type = static_cast<int>(id);
    icon.num = global.temp_get_matels[id];
    drop_item.push_back(&icon);
    place.x += icon_spacing;
  }
}

void ui_missionresult::take_button_tap() {
  if (global.tapped(main().child("btn_retry"))) ui_retry.goto_and_play(window_frame::opening);
  if (!global.tapped(main().child("btn_back"))) return;
  if (inter_random < interstitials_per_thousand) {
    global.play_inters = Request::asked;
    global.trace("play_inters!");
  }
  disp_time = page_done;
}

// The first clear of the last mission leads to the ending, even when a retry was chosen.
void ui_missionresult::leave() {
  // The flag is set on the way to the ending, so later clears of this mission take the ordinary
  // way out.
  if (global.mission_id_now == mission_count && cleared() && global.trial_clear_flg == 0) {
    global.trial_clear_flg = 1;
    global.main_sequence->goto_and_play(seq_ending);
  } else {
    global.main_sequence->advance_sequence();
  }
}

void ui_missionresult::clear_items() {
  for (Clip* icon : drop_item) main().remove_child(*icon);
  drop_item.clear();
  global.temp_get_matels = {};
}

void icon_missionresult_getitem::on_frame(int frame) {
  // place_icons() fills in item_type and num only after add_child() has returned; the icon reads
  // them here.
  if (frame != 2) return;
  text("main.main.nums").set(num);
  child("main.main.main").goto_and_stop(item_type);
}

void ui_retry::on_frame(int frame) {
  if (frame == window_frame::opening) {
    global.open_subwindow_flg = true;
  } else if (frame == window_frame::open) {
    // The buttons are polled only between the open frame and the closing one, so a tap during
    // either animation gives no answer.
    handler_ = add_frame_handler([this] { main_script(); });
  } else if (frame == window_frame::closing) {
    remove_frame_handler(handler_);
  } else if (frame == window_frame::last) {
    global.open_subwindow_flg = false;
  }
}

void ui_retry::main_script() {
  const bool confirmed = global.tapped(child("btn_yes"));
  if (confirmed) global.retry_flg = true;
  if (confirmed || global.tapped(child("btn_no"))) goto_and_play(window_frame::closing);
}

}  // namespace sortie
