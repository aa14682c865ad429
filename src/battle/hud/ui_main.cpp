// The HUD's instruments and the rules that live with them. Its windows are in pause.cpp.
#include "battle/hud/ui_main.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/stage.h"

namespace sortie {
namespace {

constexpr int hurry_seconds = 30;
constexpr int chain_limit = 120;  // Frames that a chain waits before it fades.
constexpr int longest_chain = 999;

// A part of a clip's timeline that may only start from the frame on which the clip rests.
struct Transition {
  int rest;
  int start;
};

constexpr Transition alert = {1, 2};
// This and the next both drive life_barrier. A break starts only from frame 1 and a return only
// from frame 10, so neither cuts the other short.
constexpr Transition shield_breaks = {1, 5};
constexpr Transition shield_returns = {10, 11};
constexpr Transition limiter_ready = {1, 5};
constexpr Transition limiter_used = {8, 9};
constexpr Transition target_appears = {1, 2};
constexpr Transition target_leaves = {3, 4};

enum TimerFrame { timer_hurry = 2 };
enum ReloadFrame { reload_possible = 1, reload_needless = 2 };
enum ArmFrame { arm_off = 1, arm_on = 2 };
enum ChainFrame { chain_opening = 2, chain_waiting = 5, chain_fading = 6, chain_over = 30 };
enum CallFrame { call_start = 2, call_cleared = 3, call_failed = 5 };
enum WarningFrame { warning_none = 1, warning_boss = 2, warning_danger = 3 };

// Callers repeat their request in every frame in which its condition holds. Without the test for
// the rest frame, the animation would start over each time and never get past its beginning.
void play_from_rest(Clip& clip, Transition transition) {
  if (clip.current_frame() == transition.rest) clip.goto_and_play(transition.start);
}

// Rounded, and held to 0..100.
int percentage(double value, double maximum) {
  if (maximum <= 0) return 0;
  // 2 of 3 gives 66.7 and so 67. The clamp also covers a value that is above its maximum for a
  // frame, as a recharging shield can be.
  return static_cast<int>(std::clamp(std::floor(value / maximum * 100 + 0.5), 0.0, 100.0));
}

// Also true of an empty arm.
bool partly_spent(const ArmState& arm) { return arm.ammo_wep < arm.maxammo_wep; }

}  // namespace

void ui_main::on_frame(int frame) {
  if (frame != 1) return;
  global.wep1.wep_on = global.wep2.wep_on = true;
  const int armor = global.armor_id;
  // The setting counts from 1 and the table from 0.
  global.p_shield_recov = armors[armor].armor_param_resld[global.armor_set_resld[armor] - 1];
  global.trace("p_shield_recov " + std::to_string(global.p_shield_recov));
  global.mission_time_now = missions[global.mission_id_now].mission_timelimit * frames_per_second;
  global.trace("mission " + std::to_string(global.mission_id_now) + ", " +
               std::to_string(global.mission_time_now) + " frames");
}

void ui_main::ui_ctrl_timer() {
  int& frames_left = global.mission_time_now;
  // The clock stops as soon as the outcome is settled, which also freezes result_cleartime, from
  // which the result screen works out the time bonus.
  if (global.game_pause == Pause::running && frames_left > 0 &&
      global.mission_clear_flg == Outcome::running) {
    --frames_left;
    ++global.result_cleartime;
  }
  // Also while paused: the menu must not hold off a time-out.
  if (frames_left <= 0) {
    global.mission_clear_flg = Outcome::failed;
    // The battle goes on for a while after the time-out, counted in calls of this method, before
    // it is ended.
    if (global.dead_time > dead_time_limit) {
      global.battle_end = true;
    } else {
      ++global.dead_time;
    }
  }
  // At 30 frames a second, 1000 frames left show as 33 seconds and, from the remainder of 10, 20
  // sixtieths.
  const int timer_sec_num = frames_left / frames_per_second;
  const int timer_dec_num = frames_left % frames_per_second * 2;  // Sixtieths.
  nums_timer_sec.set(timer_sec_num);
  nums_timer_dec.set(timer_dec_num);
  if (timer_sec_num <= hurry_seconds) ui_timer.goto_and_stop(timer_hurry);
}

void ui_main::ctrl_hud() {
  if (global.game_pause == Pause::running) {
    ui_ctrl_reload();
    ui_ctrl_chain();
    ui_ctrl_vital();
    ui_ctrl_tgt_vital();
    ui_ctrl_wepicons();
    tgt_arrow.main_script();
    ui_ctrl_missioncall();
    ui_ctrl_warning();
  }
  // These run during a pause too, or no tap could end it. The continue offer comes last: if
  // run_out_of_life() has just made it, ui_ctrl_pause() stands aside and ui_ctrl_continue() can
  // open the window in the same frame.
  ui_ctrl_returnmenu();
  ui_ctrl_pause();
  ui_ctrl_continue();
}

void ui_main::ui_ctrl_reload() {
  if (global.tapped(btn_reload)) {
    // The mech reloads an arm as soon as it finds it empty.
    for (ArmState* arm : {&global.wep1, &global.wep2}) {
      if (partly_spent(*arm)) arm->ammo_wep = 0;
    }
  }
  // An arm emptied by the tap still counts as partly spent, so the button changes its look only
  // when both arms are full.
  const bool possible = partly_spent(global.wep1) || partly_spent(global.wep2);
  btn_reload.goto_and_stop(possible ? reload_possible : reload_needless);
}

void ui_main::ui_ctrl_chain() {
  count_chain();
  global.temp_chainnow = chain_num;
  show_chain();
  nums_score.set(global.result_score);
}

// The panel's timeline is the chain's state: a kill at any time before the end of its fade carries
// the chain on, while mere damage only keeps a fade from beginning.
void ui_main::count_chain() {
  if (global.destroy_cnt > old_destroy_num) {
    // Adds only the kills since the last call: a chain of 5 becomes 7 when destroy_cnt goes from
    // 12 to 14.
    chain_num = std::min(chain_num + global.destroy_cnt - old_destroy_num, longest_chain);
    old_destroy_num = global.destroy_cnt;
    chain_time = 0;
    ui_chain.goto_and_play(chain_opening);
  }
  // Read and cleared in one step, so one report of damage resets the wait once.
  if (std::exchange(global.temp_chaintimereset, false)) chain_time = 0;
  // The wait runs only while the panel rests on this frame, so its opening animation costs the
  // chain no time.
  if (ui_chain.current_frame() == chain_waiting) {
    if (chain_time < chain_limit) {
      ++chain_time;
    } else {
      ui_chain.goto_and_play(chain_fading);
    }
  }
  // The number outlives the fade up to this frame, which is what lets a late kill add to it. A
  // kill after it starts again from 0.
  if (ui_chain.current_frame() >= chain_over) chain_num = 0;
}

void ui_main::show_chain() {
  chain_bar.scaleX = 1 - static_cast<double>(chain_time) / chain_limit;
  const int digits = chain_num < 10 ? 1 : chain_num < 100 ? 2 : 3;
  chain_panel.goto_and_stop(digits);
  int rest = chain_num;
  // The ones come first: 47 puts 7, 4 and 0 on frames 8, 5 and 1.
  for (Clip* digit : chain_digits) {
    digit->goto_and_stop(rest % 10 + 1);
    rest /= 10;
  }
  // Each link of the chain adds a hundredth: 47 gives 1.47.
  drop_bonus.set((100 + chain_num) / 100.0);
  drop_bonus2.set(drop_bonus.value());
}

void ui_main::ui_ctrl_vital() {
  // Settles shield and life before the gauges below read them.
  global.p_life > 0 ? run_shield() : run_out_of_life();
  barrier.show(global.p_shield, global.p_shield_max);
  life.show(global.p_life, global.p_life_max);
  boost.show(global.p_boost, global.p_boost_max);
  rage.show(global.p_rage, global.p_rage_max);
  offer_limiter_off();
  // The pilot's suit has no shield to speak of.
  if (global.armor_id != amr_00 && global.danger_flg) play_from_rest(ui_shielddown, alert);
  armor_picture.goto_and_stop(global.armor_id + 1);
}

// A broken shield recharges like a whole one, but protects again only once it is full.
void ui_main::run_shield() {
  // Measured before this frame's recharge. At 99 of 100 with a recovery of 2, this call leaves
  // 101; the next one finds the shield full, trims it to 100 and lifts the danger.
  const bool full = global.p_shield >= global.p_shield_max;
  if (global.danger_flg) {
    play_from_rest(life_barrier, shield_breaks);
    play_from_rest(ui_lifedanger, alert);
    global.danger_flg = !full;
  } else {
    play_from_rest(life_barrier, shield_returns);
    global.danger_flg = global.p_shield <= 0;
  }
  global.p_shield = full ? global.p_shield_max : global.p_shield + global.p_shield_recov;
}

void ui_main::run_out_of_life() {
  // Held at zero in each call, and run_shield() is skipped, so the shield can't recharge without
  // life.
  global.p_shield = global.p_life = 0;
  if (global.continue_able_num > 0 && global.is_video_ready == VideoReady::ready) {
    global.continue_flg = Continue::offered;
  }
}

void ui_main::Gauge::show(double value, double maximum) {
  // Shows the percentage stored by the previous call and stores the new one, so a drop from 80 to
  // 60 is seen one call later.
  clip.goto_and_stop(std::exchange(next_frame, percentage(value, maximum)));
}

void ui_main::offer_limiter_off() {
  if (!global.p_mode_limiteroff && global.p_rage >= global.p_rage_max) {
    if (global.tapped(ui_vital)) global.p_mode_limiteroff = true;
    play_from_rest(ui_btn_lmtoff, limiter_ready);
  }
  // Not an else: a tap taken just above counts in this call. If the ready animation is still under
  // way, the request is repeated until the clip rests on frame 8.
  if (global.p_mode_limiteroff) play_from_rest(ui_btn_lmtoff, limiter_used);
}

void ui_main::ui_ctrl_tgt_vital() {
  if (global.tgt_vital_now > 0) {
    play_from_rest(tgt_vital, target_appears);
    const int temp_tgt_vital = percentage(global.tgt_vital_now, global.tgt_vital_max);
    // 0 to 100 percent are frames 1 to 101. Once the target's vital is gone the bar is left alone,
    // and keeps its last reading while the panel leaves.
    ui_tgt_life.goto_and_stop(temp_tgt_vital + 1);
  } else {
    play_from_rest(tgt_vital, target_leaves);
  }
}

void ui_main::ui_ctrl_wepicons() {
  run_arm_icon(icons_wep1, global.wep1, global.wep1_id);
  run_arm_icon(icons_wep2, global.wep2, global.wep2_id);
}

void ui_main::run_arm_icon(const ArmIcon& icon, ArmState& arm, int weapon) {
  if (global.tapped(icon.button)) arm.wep_on = !arm.wep_on;
  if (weapon == pwep_none) {
    // Without a weapon the reload bar has no width.
    arm.reload_per_wep = 0;
  } else if (arm.ammo_wep <= 0) {
    arm.ammo_wep = 0;
    play_from_rest(icon.logo_reload, alert);
  }
  icon.bar_reload.scaleX = arm.reload_per_wep;
  icon.iconbase.goto_and_stop(arm.wep_on ? arm_on : arm_off);
  icon.main.goto_and_stop(weapon + 1);
  // An empty slot and a weapon with endless ammunition both show a blank instead of a number.
  const bool counts_rounds = weapon != pwep_none && arm.maxammo_wep < endless_ammo;
  icon.nums_ammo.set(counts_rounds ? std::to_string(arm.ammo_wep) : "");
}

void ui_main::ui_ctrl_missioncall() {
  // The outcome goes before the opening call, so a mission decided while that call is still asked
  // for shows its result.
  if (global.mission_clear_flg == Outcome::failed) {
    ui_missioncall.goto_and_stop(call_failed);
  } else if (global.mission_clear_flg == Outcome::cleared) {
    ui_missioncall.goto_and_stop(call_cleared);
  } else if (global.mission_start_flg == StartCall::asked) {
    ui_missioncall.goto_and_stop(call_start);
  }
}

void ui_main::ui_ctrl_warning() {
  if (global.mission_clear_flg == Outcome::failed) return;
  switch (global.ui_warning_flg) {
    case Warning::boss:
      return ui_warning.goto_and_stop(warning_boss);
    case Warning::danger:
      // A boss asks again in every frame of its wind-up, which makes the alert repeat.
      ui_warning.goto_and_stop(warning_danger);
      return play_from_rest(ui_warning.child("main"), alert);
    case Warning::ended:
      // WarningBanner reports this from its last frame; the next call then clears the warning
      // away.
      return ui_warning.goto_and_stop(warning_none);
    case Warning::none:
      return;
  }
}

}  // namespace sortie
