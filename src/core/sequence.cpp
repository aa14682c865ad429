/*
 * Drives the game as a timeline in which each frame number is a step. A step that opens a screen
 * also stops the timeline; the screen later advances it, and the next step closes that screen and
 * saves or tidies up. Hangar, battle and result repeat in a circle, with branch choosing between a
 * retry and the hangar. Steps and screens share their results through the record.
 */
#include "core/sequence.h"

#include <utility>

#include "platform/stage.h"

namespace sortie {

void main_sequence1::on_frame(int frame) {
  switch (frame) {
    case seq_boot:
      return boot();
    case seq_logo:
      stage().quality = Quality::high;
      return open(maker_logo, "makerlogo");
    case seq_logo_done:
      return close(maker_logo);
    case seq_title:
      global.save_read();
      stage().quality = Quality::high;
      return open(maintitle, "title_main");
    case seq_title_done:
      return leave_title();
    case seq_hangar:
      return enter_hangar();
    case seq_hangar_done:
      close(mainmenu);
      return global.save_write();
    case seq_battle:
      return enter_battle();
    case seq_battle_done:
      close(root_main);
      return global.save_write();
    case seq_result:
      return enter_result();
    case seq_result_done:
      return leave_result();
    case seq_branch:
      return branch();
    case seq_ending:
      global.mission_id_now = 0;
      // Branch always jumps away, so this step is reached only by a jump, and the result screen
      // may still be open.
      leave_result();
      return open(thxplay01, "ui_thxplay01");
    case seq_ending_done:
      return close(thxplay01);
    case seq_return:
      return goto_and_play(seq_hangar);
    // Frames 12 to 19 and 27 to 33 land here and simply pass.
    default:
      return;
  }
}

void main_sequence1::init_before_game() {
  global.battle_end = false;
  global.p_life = 200;
  global.dead_time = 0;
  global.p_shield = 100;
  global.p_dmg = 0;  // A hit in the last battle's final frame was never taken.
  global.enemy_num_now = 0;
  global.destroy_cnt = 0;
  global.mission_clear_flg = Outcome::running;
  global.movie_load_start = Request::asked;
  global.continue_able_num = continue_able_max;
  global.continue_flg = Continue::none;
  global.banner_flg = Banner::remove;
  global.retry_flg = false;
}

void main_sequence1::boot() {
  // Reading the flag also clears it, so an ordinary start leaves here and a deletion is handled
  // once.
  if (!std::exchange(global.delete_save_data, false)) return;
  global.unlocked_mission = Flow::first_missions;
  global.save_data.save_initialize();
}

void main_sequence1::leave_title() {
  close(maintitle);
  if (!global.delete_save_data) return;
  // The flag stays set across the jump, because boot needs it to write the fresh record.
  global.save_data.clear();
  goto_and_play(seq_boot);
}

void main_sequence1::enter_hangar() {
  init_before_game();
  open(mainmenu, "ui_mainmenu");
  // Runs after the result has marked its mission: clearing mission 3 opens 4 on this return.
  global.unlock_mission();
  stage().quality = Quality::low;
}

void main_sequence1::enter_battle() {
  global.result_score = global.result_compbonus = global.result_cleartime = global.result_reward =
      0;
  global.enemy_destroy_num = 0;
  open(root_main, "root_main1");
  stage().quality = Quality::low;
}

void main_sequence1::enter_result() {
  open(mission_result, "ui_missionresult");
  if (global.mission_clear_flg == Outcome::cleared) {
    global.cleared_mission[global.mission_id_now] = 1;
  }
  global.banner_flg = Banner::asked;
}

void main_sequence1::leave_result() {
  close(mission_result);
  global.save_write();
  global.banner_flg = Banner::remove;
}

void main_sequence1::branch() {
  if (global.retry_flg) {
    // A retry skips the hangar, so the reset happens here. It also clears retry_flg, which has
    // been read by now, and keeps mission_id_now for the same mission.
    init_before_game();
    goto_and_play(seq_battle);
  } else {
    global.mission_id_now = 0;
    goto_and_play(seq_hangar);
  }
}

void main_sequence1::open(Clip*& screen, std::string_view screen_class) {
  global.trace("Showing " + std::string(screen_class));
  screen = &add_child(screen_class);
  stop();
}

void main_sequence1::close(Clip*& screen) {
  // The pointer is nulled as the clip is removed, so closing a screen twice does nothing.
  if (screen) remove_child(*std::exchange(screen, nullptr));
}

}  // namespace sortie
