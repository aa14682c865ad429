// From the touch decoder's direction codes to motions.
#include "mech/player.h"

namespace sortie {
namespace {

// A command given in contact holds the blades off this long, so the mech can get away.
constexpr int atk_blade_lag = 5;

// The down dashes are left out, so an airborne mech that is refused a jump can still dive.
bool needs_thrust(int motion) {
  return (motion >= mt_jump01 && motion <= mt_jumpB01) || motion == mt_dashF01 ||
         motion == mt_dashB01;
}

// Only dashes have a walking substitute. A jump keeps its motion, and dash_script halves its
// impulse through boost_low instead.
int without_boost(int motion) {
  if (motion == mt_dashF01) return mt_walkF01;
  return motion == mt_dashB01 ? mt_walkB01 : motion;
}

}  // namespace

void player01::take_commands() {
  // clang-format off
  static constexpr Command commands[] = {
      // code                 forward      backward   side cost
      {Direction::up,         mt_jump01,   mt_jump01,    0, 20},
      {Direction::up_right,   mt_jumpF01,  mt_jumpB01,   1, 20},
      {Direction::right,      mt_walkF01,  mt_walkB01,   1, 0},
      {Direction::dash_right, mt_dashF01,  mt_dashB01,   1, 20},
      {Direction::down_right, mt_dfallF01, mt_dfallB01,  1, 20},
      {Direction::down,       mt_dfall01,  mt_dfall01,   0, 20},
      {Direction::down_left,  mt_dfallF01, mt_dfallB01, -1, 20},
      {Direction::left,       mt_walkF01,  mt_walkB01,  -1, 0},
      {Direction::dash_left,  mt_dashF01,  mt_dashB01,  -1, 20},
      {Direction::up_left,    mt_jumpF01,  mt_jumpB01,  -1, 20},
  };
  // clang-format on

  // These still follow in flight, which is why steering up or down drains the gauge.
  if (global.modeflg_flight) take_flight_commands();
  // Each code stands in one row, so at most one command is taken here per update.
  for (const Command& command : commands) {
    ctrl_key_mt(command.code, motion_for(command), command.side, command.cost);
  }
}

void player01::take_flight_commands() {
  // clang-format off
  static constexpr Command drags[] = {
      {Direction::up,         mt_f_moveU01,  mt_f_moveU01,   0, 0},
      {Direction::up_right,   mt_f_moveFU01, mt_f_moveBU01,  1, 0},
      {Direction::right,      mt_f_moveF01,  mt_f_moveB01,   1, 0},
      {Direction::down_right, mt_f_moveFD01, mt_f_moveBD01,  1, 0},
      {Direction::down,       mt_f_moveD01,  mt_f_moveD01,   0, 0},
      {Direction::down_left,  mt_f_moveFD01, mt_f_moveBD01, -1, 0},
      {Direction::left,       mt_f_moveF01,  mt_f_moveB01,  -1, 0},
      {Direction::up_left,    mt_f_moveFU01, mt_f_moveBU01, -1, 0},
  };
  // clang-format on

  if (motion() >= mt_atkblade01) return;
  // Free of charge, yet it still restarts the boost regain through spend_boost.
  ctrl_key_mt(Direction::tap, mt_f_idle01, 0, 0);
  for (const Command& drag : drags) ctrl_key_mt_flight(drag);
}

int player01::motion_for(const Command& command) const {
  // With the target on the right, side -1 leads away and picks the backward form. Side 0 may count
  // as away too, which is why its rows hold the same motion twice.
  const bool away = tgt_flg && (command.side > 0) != target_is_right();
  return away ? command.backward : command.forward;
}

// With 15 in the gauge, a dash costing 20 becomes a walk but still spends 20; regain_boost later
// lifts the -5 to 0.
void player01::ctrl_key_mt(Direction code, int wanted, int side, double cost) {
  if (global.ctrl_touch != code) return;
  boost_low = cost > global.p_boost;
  if (boost_low) wanted = without_boost(wanted);
  // Tested after the substitution, so a dash already reduced to a walk is not refused.
  const bool refused = global.p_skill_human && !standing() && needs_thrust(wanted);
  if (!refused) {
    set_motion(wanted);
    spend_boost(cost);
  }
  // Even a refused command sets the side and holds the blades off.
  note_command(side);
}

void player01::ctrl_key_mt_flight(const Command& command) {
  const int wanted = motion_for(command);
  // A drag that keeps its direction neither restarts its motion nor spends again.
  if (global.ctrl_drag != command.code || motion() == wanted) return;
  boost_low = false;
  set_motion(wanted);
  spend_boost(command.cost);
  note_command(command.side);
}

// main_script counts the lag down at the end of each update, so a lag of 5 blocks this update and
// the next four.
void player01::note_command(int side) {
  side_flg = side;
  if (atk_blade_flg) atk_blade_cnt = atk_blade_lag;
}

}  // namespace sortie
