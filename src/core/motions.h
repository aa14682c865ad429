// Motion ids: the frames of a character's body clip, shared by the mech and every enemy.
// F is towards the target and B away from it. Controllers test ranges, so the order matters.
#pragma once

namespace sortie {

constexpr int mt_idle01 = 2;               // idle
constexpr int mt_walkF01 = 3;              // walk forward
constexpr int mt_walkB01 = 4;              // walk backward
constexpr int mt_walkD01 = 6;              // walk down, which only the wasp does
constexpr int mt_jump01 = 10;              // jump up
constexpr int mt_jumpF01 = 11;             // jump forward
constexpr int mt_jumpB01 = 12;             // jump backward
constexpr int mt_fall01 = 15;              // fall
constexpr int mt_fallF01 = 16;             // fall forward
constexpr int mt_fallB01 = 17;             // fall backward
constexpr int mt_rand01 = 20;              // landing
constexpr int mt_dashF01 = 25;             // dash forward
constexpr int mt_dashB01 = 26;             // dash backward
constexpr int mt_dbreakF01 = 30;           // dash brake forward
constexpr int mt_dbreakB01 = 31;           // dash brake backward
constexpr int mt_dfall01 = 35;             // down-dash
constexpr int mt_dfallF01 = 36;            // down-dash forward
constexpr int mt_dfallB01 = 37;            // down-dash backward
constexpr int mt_f_idle01 = 45;            // flight hover
constexpr int mt_exatk01 = 45;             // boss special attack
constexpr int mt_f_moveF01 = 46;           // flight move forward
constexpr int mt_exatk01end = 46;          // end of the boss special attack
constexpr int mt_f_moveB01 = 47;           // flight move backward
constexpr int mt_f_moveU01 = 48;           // flight move up
constexpr int mt_f_moveD01 = 49;           // flight move down
constexpr int mt_f_moveFU01 = 50;          // flight move forward-up
constexpr int mt_f_moveBU01 = 51;          // flight move backward-up
constexpr int mt_f_moveFD01 = 52;          // flight move forward-down
constexpr int mt_f_moveBD01 = 53;          // flight move backward-down
constexpr int mt_f_break01 = 54;           // flight brake, never entered
constexpr int mt_atkblade01 = 55;          // blade attack 1
constexpr int mt_atkblade02 = 56;          // blade attack 2
constexpr int mt_atkblade03 = 57;          // blade attack 3, for the mech its spin
constexpr int mt_atkblade03_end = 58;      // end of the mech's blade spin on the ground
constexpr int mt_atkblade04 = 59;          // mech blade plunge
constexpr int mt_atkblade05 = 60;          // mech air slash
constexpr int mt_atkblade06 = 61;          // mech dash slash
constexpr int mt_atkblade03_end2 = 62;     // end of the mech's blade spin in flight
constexpr int mt_atkbladetwin01 = 65;      // mech twin-blade combo
constexpr int mt_atkbladetwin03 = 67;      // mech twin-blade spin
constexpr int mt_atkbladetwin03_end = 68;  // end of the twin-blade spin
constexpr int mt_atkbladetwin06 = 71;      // mech twin-blade dash slash
constexpr int mt_turn01 = 80;              // boss turn
constexpr int mt_turnDFB01 = 81;           // turn out of a forward dash
constexpr int mt_turnDBF01 = 82;           // turn out of a backward dash
constexpr int mt_dead01 = 99;              // death, first motion
constexpr int mt_dead02 = 100;             // mech death, second motion
constexpr int mt_dead03 = 101;             // mech death, last motion

}  // namespace sortie
