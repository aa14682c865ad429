// The game state record: the fields in which the subsystems meet. It checks nothing and notifies
// nobody; a writer leaves a value or raises a request, and its reader finds it in its next update.
#pragma once

#include <array>

#include "core/tables.h"
#include "platform/geometry.h"

namespace sortie {

// The lengths are those of the stored record, which leaves room for many more ids than exist.
using PerId = std::array<int, 100>;
using PerMission = std::array<int, 200>;

constexpr PerId all_ids_at(int value) {
  PerId values{};
  for (int& each : values) each = value;
  return values;
}

// Values of `look_wep_a` and `look_armor`.
enum Look : int { look_unoffered, look_new, look_seen };

constexpr int most_credits = 999'999'999;

// All that is saved. These start values only stand until the title has read the save record.
struct Progress {
  int armor_id = amr_00;
  int wep1_id = pwep_none;
  int wep2_id = pwep_none;
  int get_cp = 0;           // Credits.
  int trial_clear_flg = 0;  // 1 once the ending has been shown.

  PerId get_matels{};
  PerMission cleared_mission{};
  std::array<int, 20> read_tutorial{};  // By menu id: 1 once its help page has been shown.

  // By weapon id: owned, on offer, and a Look.
  PerId get_wep_a{1};
  PerId shop_wep_a{};
  PerId look_wep_a{};
  // A second weapon set that stored records carry and nothing reads.
  PerId get_wep_b{0, 0, 0, 0, 0, 0, 1};
  PerId shop_wep_b = get_wep_b;
  PerId look_wep_b = get_wep_b;

  // By armor id.
  PerId get_armor{1, 1};
  PerId shop_armor{};
  PerId look_armor{};
  PerId armor_lv = all_ids_at(1);
  PerId armor_set_bst = all_ids_at(1);
  PerId armor_set_pwr = all_ids_at(1);
  PerId armor_set_life = all_ids_at(1);
  PerId armor_set_sld = all_ids_at(1);
  PerId armor_set_ext = all_ids_at(1);
  PerId armor_set_resld = all_ids_at(1);
  PerId armor_set_rebst = all_ids_at(1);

  friend bool operator==(const Progress&, const Progress&) = default;
};

enum MenuId : int {
  menu_id_equip = 1,
  menu_id_custom = 2,
  menu_id_mission = 3,
  menu_id_shop = 4,
  menu_id_tutorial = 9,
};

enum class MissionStart { hub_open = -1, map_open = 0, chosen = 1, confirmed = 3 };

// Where the player is, and what the progress opens up.
struct Flow {
  static constexpr PerMission first_missions = {1, 1};

  int mission_id_now = 0;  // 0 for none.
  MenuId menu_id = menu_id_equip;
  MissionStart mission_start = MissionStart::map_open;
  bool retry_flg = false;
  bool delete_save_data = false;
  // The player has left the app and not come back yet. The root's activation handlers keep it.
  bool app_away = false;
  PerMission unlocked_mission = first_missions;
  // By material id: the missions that drop it, then zeros.
  std::array<std::array<int, 6>, material_count + 1> drop_mission{};
};

// Resuming lasts one frame, in which everything restarts its animation and nothing moves yet.
enum class Pause { running = 0, paused = 1, resuming = 2 };
enum class Slow { off = 0, on = 1, ended = 2 };
enum class Outcome { running = 0, cleared = 1, failed = 3 };
enum class StartCall { idle = 0, asked = 1, ended = 2 };
enum class Warning { none = 0, boss = 1, danger = 2, ended = 9 };

constexpr int no_target = -1;

struct BattleState {
  bool battle_end = false;
  Outcome mission_clear_flg = Outcome::running;
  StartCall mission_start_flg = StartCall::idle;
  Warning ui_warning_flg = Warning::none;
  Pause game_pause = Pause::running;
  Slow game_slow = Slow::off;
  bool light_flg = false;    // Light mode hides the distant layers.
  int mission_time_now = 0;  // Frames left.
  int dead_time = 0;         // Frames since the defeat.

  int enemy_num_now = 0;
  int enemy_destroy_num = 0;  // Enemies removed, which is what the waves wait for.
  int destroy_cnt = 0;        // Enemies killed, which is what the chain counts.
  int temp_chainnow = 0;
  bool temp_chaintimereset = false;  // An enemy lost life in this frame.
  PerId temp_get_matels{};           // Picked up in this battle.

  double camera_x = 0, camera_y = 0;  // What the camera heads for, in field pixels.
  double field_x = 0, field_y = 0;
  int tgt_enemy_id = no_target;  // Index in the enemy list.
  int tgt_enemy_id_old = no_target;
  double tgt_dist = 0;  // As a share of the lock range.
  double tgt_vital_now = 0, tgt_vital_max = 0;

  int result_score = 0;
  int result_cleartime = 0;  // Frames.
  int result_reward = 0;
  int result_compbonus = 0;
};

// What the mech, its weapon clips and the HUD share about one arm.
struct ArmState {
  bool wep_on = true;
  int ammo_wep = 0;
  int maxammo_wep = 0;
  int reload_wep = 0;         // Frames that a reload takes.
  double reload_per_wep = 0;  // The share of it still to run.
};

struct MechState {
  double p_pos_x = 0, p_pos_y = 0;
  double tgt_rot = 0;
  double blade_atk = 0;  // Dealt in this frame to every enemy that the mech touches.
  bool lmtoff_efct_stop = false;
  // The armor's settings when the battle began.
  int temp_armor_bst = 0, temp_armor_pwr = 0, temp_armor_life = 0, temp_armor_sld = 0;

  double p_life = 200, p_life_max = 200;
  double p_shield = 100, p_shield_max = 100, p_shield_recov = 0.5;
  double p_boost = 200, p_boost_max = 200, p_boost_recov = 2;
  double p_rage = 0, p_rage_max = 500;
  double p_dmg = 0;         // Booked since the mech's last update.
  bool danger_flg = false;  // The shield is down, so life takes the damage.

  ArmState wep1, wep2;

  bool p_skill_human = false;
  bool p_skill_antimsl = false;
  bool p_skill_limiteroff = false;
  bool p_skill_shortdash = false;
  bool p_skill_flightsystem = false;
  bool p_mode_limiteroff = false;
  bool modeflg_flight = false;

  ArmState& arm(int number) { return number == 1 ? wep1 : wep2; }
};

enum class Direction {
  none = 0,
  up = 1,
  up_right = 2,
  right = 3,
  down_right = 4,
  down = 5,
  down_left = 6,
  left = 7,
  up_left = 8,
  tap = 9,
  dash_right = 33,
  dash_left = 77,
};

// What the touch decoder puts out. Its angles are degrees: 0 up, -90 right, 90 left, 180 down.
struct TouchState {
  static constexpr double no_tap = -10;

  bool touch_flg = false;                  // The pointer is down.
  bool touch_long = false;                 // And has been for too long to be a tap.
  Direction ctrl_touch = Direction::none;  // For one frame.
  Direction ctrl_drag = Direction::none;   // While the pointer is down.
  double flick_rot = 0;
  double drag_rot = 0;
  double touch_x_now = no_tap, touch_y_now = no_tap;  // The tap point, for one frame.
  double touch_x_dif2 = 0, touch_y_dif2 = 0;          // Movement since the last frame.

  Point tap_point() const { return {touch_x_now, touch_y_now}; }
  bool has_tap() const { return tap_point() != Point{no_tap, no_tap}; }
  void clear_tap() { touch_x_now = touch_y_now = no_tap; }
};

enum class Request { idle = 0, asked = 1, taken = 2 };
enum class VideoReady { not_asked = 0, asked = 1, ready = 2, not_ready = 9 };
enum class VideoEnd { none = 0, rewarded = 1, unrewarded = 9 };
enum class Banner { none = 0, asked = 1, shown = 2, remove = 9 };
enum class Continue { none = 0, offered = 1, answered = 2 };

// Screens raise these, and the ad bridge answers at the start of the next frame.
struct AdFlags {
  Request movie_load_start = Request::idle;
  VideoReady is_video_ready = VideoReady::not_asked;
  Request play_movie = Request::idle;
  VideoEnd movie_end = VideoEnd::none;
  Request inters_load_start = Request::idle;
  Request play_inters = Request::idle;
  Banner banner_flg = Banner::none;
  Continue continue_flg = Continue::none;
  int continue_able_num = continue_able_max;
};

enum class ListRequest { idle = 0, open = 1, closing = 9 };
enum class WeaponListRequest { idle = 0, arm1 = 1, arm2 = 2, closing = 9 };
enum UiError : int { ui_error_none, ui_error_nobuy, ui_error_overcost, ui_error_armorcost };

// The hangar's screens and windows never call each other; they meet here.
struct HangarFlags {
  ListRequest set_armor_flg = ListRequest::idle;
  WeaponListRequest set_wep_flg = WeaponListRequest::idle;
  ListRequest shop_wep_flg = ListRequest::idle;
  ListRequest shop_armor_flg = ListRequest::idle;
  UiError ui_error_flg = ui_error_none;
  bool ui_cpwindow_on = false;
  bool ui_costwindow_on = false;
  bool new_wep_a_flg = false;
  bool new_armor_flg = false;
  bool new_armorup_flg = false;
  bool open_subwindow_flg = false;
  bool tutorial_now = false;
  int matel_mission_id = 0;  // The material whose missions are to be listed; 0 for none.
};

struct Record : Progress, Flow, BattleState, MechState, TouchState, AdFlags, HangarFlags {};

}  // namespace sortie
