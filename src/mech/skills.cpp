// The two skills that are modes: flight, and limiter-off with the rage that feeds it. The others
// are single rules, found where they apply.
#include "battle/manager.h"
#include "mech/body.h"
#include "mech/player.h"

namespace sortie {
namespace {

constexpr double wing_height = 20;
constexpr double chest_height = 45;
constexpr int blast_period = 3;

}  // namespace

void player01::switch_flightmode() {
  if (!global.p_skill_flightsystem || !global.touch_long || global.modeflg_flight) return;
  global.modeflg_flight = true;
  root_main().born_efct(x, y - wing_height, "ef_p_boost_sw02");
  efct_boost_particle();
}

// The HUD switches the mode on, once the rage is full.
void player01::p_skill_limiteroff() {
  if (!global.p_skill_limiteroff) return;
  if (global.p_mode_limiteroff) return run_limiteroff();
  if (global.p_rage < global.p_rage_max) ++global.p_rage;
  ef_lmtoff_aura->set_visible(false);
  dash_spd = dash_spd_def;
  lmtoff_change_flg = false;
}

void player01::run_limiteroff() {
  if (!lmtoff_armormode) {
    swap_body(limiteroff_body);
    lmtoff_armormode = true;
  }
  if (--global.p_rage <= 0) return end_limiteroff();

  global.p_boost = global.p_boost_max;
  dash_spd = dash_spd_lmtoff;
  ef_lmtoff_aura->set_visible(true);
  if (!lmtoff_change_flg) root_main().born_efct(x, y - chest_height, "ef_lmtoff3");
  lmtoff_change_flg = true;
}

void player01::end_limiteroff() {
  global.p_rage = global.p_shield = global.p_boost = 0;
  global.p_mode_limiteroff = false;
  lmtoff_armormode = false;
  swap_body(armor.armor_name);
}

// The motion is lost with the old body, and so is a weapon's charge or spin.
void player01::swap_body(std::string_view body_class) {
  for (const Arm& arm : arms) arm.clip().goto_and_stop(WeaponClip::idle_frame);
  const bool right = faces_right();
  wear(body_class);
  face(right);
}

// A new trail takes over from those that are still following the mech.
void player01::p_skill_lmtoff_efct() {
  if (!global.p_skill_limiteroff || !global.p_mode_limiteroff) return;
  global.lmtoff_efct_stop = true;
  root_main().born_efct(x, y, "ef_lmtoff");
}

// Each blast costs a point of life, but never the last one.
void player01::p_skill_lmtoff_atk() {
  if (!global.p_mode_limiteroff || ++lmtoff_efct_cnt < blast_period) return;
  lmtoff_efct_cnt = 0;
  if (global.p_life > 1) --global.p_life;
  root_main().born_p_shot("shot_lmtoff", x, y - chest_height, 0);
}

}  // namespace sortie
