/*
 * Steps a mission through its script, one update at a time, by a phase and a count of enemies
 * sent. Flags in the global record carry its requests to the HUD and the answers back, and the
 * manager's count of destroyed enemies tells it when to move on.
 */
#include "battle/mission_stage.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr int start_delay = 6;
constexpr int clear_delay = 90;  // Time for the last drops to reach the mech.

}  // namespace

void MissionStage::on_frame(int frame) {
  if (frame != 1) return;
  if (!script_.tune.empty()) global.ctlr_bgm(script_.tune);
  global.mission_id_now = mission_;
  root_main().born_bg(script_.background);
}

void MissionStage::main_script() {
  if (start_cnt < start_delay) {
    ++start_cnt;
    return;
  }
  // The 91st counted update brings cnt to 91, and the one after it ends the battle.
  if (cnt > clear_delay) global.battle_end = true;

  if (phase_ == Phase::start_call) {
    call_start();
  } else if (phase_ == Phase::warning) {
    if (global.ui_warning_flg == Warning::ended) send_wave();
  } else if (global.enemy_destroy_num >= spawned_) {
    move_on();
  }
}

void MissionStage::call_start() {
  if (global.mission_start_flg == StartCall::ended) {
    global.mission_start_flg = StartCall::idle;
    phase_ = Phase::fighting;
  } else {
    global.mission_start_flg = StartCall::asked;
  }
}

void MissionStage::move_on() {
  if (next_wave_ == script_.waves.size()) {
    count_clear();
  } else if (script_.waves[next_wave_].boss_tune.empty()) {
    send_wave();
  } else {
    warn();
  }
}

void MissionStage::warn() {
  global.ui_warning_flg = Warning::boss;
  if (!script_.tune.empty()) global.ctlr_bgm(mu_stop);
  // The destroyed count still matches here, so without this phase the next update would ask for
  // the warning again.
  phase_ = Phase::warning;
}

void MissionStage::send_wave() {
  const Wave& wave = script_.waves[next_wave_++];
  if (!wave.boss_tune.empty()) global.ctlr_bgm(wave.boss_tune);
  for (const auto& [kind, at_x, at_y] : wave.spawns) {
    root_main().born_enemy(at_x, at_y, kind.enemy_class, kind.enemy_type, kind.radar_size);
    // Adds up over all waves: mission 1 sends 2, 3 and 4 enemies, so it moves on at 2, 5 and 9
    // destroyed.
    ++spawned_;
  }
  phase_ = Phase::fighting;
}

// A failure is final, even one that comes after the last enemy has gone.
void MissionStage::count_clear() {
  if (global.mission_clear_flg == Outcome::failed) return;
  global.mission_clear_flg = Outcome::cleared;
  ++cnt;
}

}  // namespace sortie
