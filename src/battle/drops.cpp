/*
 * Decides which materials a destroyed enemy leaves, and flies each of them to the mech.
 * roll_drops() draws the materials. An item first sits out the frame it was made in, then pops up
 * and falls for 30 updates, and from then on steers at the mech's current position. collect()
 * counts it and flags it for removal.
 */
#include "battle/drops.h"

#include "battle/manager.h"

namespace sortie {
namespace {

constexpr int pop_updates = 30;
constexpr double pop_drift = 10;
constexpr double homing_thrust = 5;
constexpr double homing_speed_limit = 100;  // The last thrust may pass it.

}  // namespace

void dropitem01::on_frame(int /*frame*/) {
  child("main").goto_and_stop(item_type);  // It is drawn once before its first update.
  // A draw of 0.75 gives a sideways drift of 5, and one of 0 gives -10.
  mov_x = 2 * pop_drift * global.random() - pop_drift;
  launched_ = true;
}

void dropitem01::main_script() {
  if (!launched_ || global.game_pause != Pause::running) return;
  if (cnt_to_get > 0) --cnt_to_get;
  cnt < pop_updates ? pop() : home();
  x += mov_x;
  y += mov_y;
}

void dropitem01::pop() {
  if (mov_y < gravity_max) mov_y += gravity_pw;
  ++cnt;
}

void dropitem01::home() {
  if (spd <= homing_speed_limit) spd += homing_thrust;
  // With x as the first argument, the angle is measured from the y axis, so the sine belongs to x
  // and the cosine to y.
  const double heading = std::atan2(global.p_pos_x - x, global.p_pos_y - y);
  mov_x = std::sin(heading) * spd;
  mov_y = std::cos(heading) * spd;
}

bool dropitem01::within_reach(const Player& mech) const {
  return cnt_to_get <= 0 && mech.field_box(mech.get_area).touches(field_box(*this));
}

void dropitem01::collect() {
  ++global.get_matels[item_type];
  ++global.temp_get_matels[item_type];
  root_main().born_efct(x, y, "ef_itemget01");
  remove_flg = true;
}

std::vector<int> roll_drops(CTRL_PR& global, int mission, EnemyId enemy) {
  const double chain_factor = 1 + global.temp_chainnow / 100.0;
  std::vector<int> materials;
  // Each slot is drawn for separately, so one death can yield several materials. The first slot
  // with material 0 ends the list.
  for (const Drop& slot : prob_mission_drop_matels[mission]) {
    if (slot.material == 0) break;
    const double temp_drop_result = global.random() * 1000;
    // In thousandths: 5 percent at an enemy rate of 1 and a chain of 50 makes 5 * 10 * 1.5 = 75,
    // so draws below 75 win.
    const double temp_drop_rate = slot.percent * 10 * rate_enemy_drop_matels[enemy] * chain_factor;
    if (temp_drop_result < temp_drop_rate) materials.push_back(slot.material);
  }
  return materials;
}

}  // namespace sortie
