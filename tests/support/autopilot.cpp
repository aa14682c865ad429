/*
 * Plays a battle by repeating one short cycle: find the nearest living enemy, settle which way to
 * head, make at most one gesture, then let a few frames pass. The heading outlives the cycle and
 * changes only when the range calls for it, and each jump flick leans that way. A cycle without a
 * jump may go to a tap, if a weapon in hand wants one.
 */
#include "support/autopilot.h"

#include <limits>

#include "battle/ground.h"
#include "core/motions.h"

namespace sortie {
namespace {

constexpr int frames_between_gestures = 3;
constexpr Point flick_start = {300, 75};
constexpr double nearest_range = 350;
constexpr double farthest_range = 650;
constexpr double boost_reserve = 60;
// Up near the ceiling a jump only spends boost on bumping into it, so the climb stops short of it.
constexpr double ceiling_clearance = 300;
constexpr double left_turning_point = -1150;
constexpr double right_turning_point = 2050;

}  // namespace

Outcome Autopilot::fight() {
  game_.tick_until([&] { return game_.step() == seq_battle; });
  while (game_.step() == seq_battle) act();
  return global_.mission_clear_flg;
}

void Autopilot::act() {
  const Player* mech = field().player;
  const Enemy* enemy = mech ? nearest_enemy() : nullptr;
  // Without a player or a living enemy the cycle only lets time pass. The player is tested first
  // because nearest_enemy() measures from it.
  if (enemy) {
    choose_heading(*mech, *enemy);
    if (should_jump(*mech, *enemy)) {
      game_.flick({18 * heading_, -24}, flick_start);
    } else if (waits_for_taps()) {
      tap_empty_sky();
    }
  }
  game_.tick(frames_between_gestures);
}

const Enemy* Autopilot::nearest_enemy() const {
  const auto range = [&](const Enemy* enemy) {
    return distance(enemy->position(), field().player->position());
  };
  const Enemy* nearest = nullptr;
  for (const Enemy* enemy : field().enemy) {
    if (enemy->alive() && (!nearest || range(enemy) < range(nearest))) nearest = enemy;
  }
  return nearest;
}

bool Autopilot::waits_for_taps() const {
  constexpr int tap_weapons[] = {pwep_bz01, pwep_bz03, pwep_sr01, pwep_cn02, pwep_rg01};
  return std::any_of(std::begin(tap_weapons), std::end(tap_weapons),
                     [&](int id) { return id == global_.wep1_id || id == global_.wep2_id; });
}

void Autopilot::choose_heading(const Player& mech, const Enemy& enemy) {
  const double gap = std::abs(enemy.x - mech.x);
  const double towards = enemy.x < mech.x ? -1 : 1;
  // The retreat point lies 350 from the enemy on the mech's side. With the enemy at -900 and the
  // mech at -1000 it is -1250, past the left turning point, so the mech heads right, past its
  // enemy, instead of into the wall.
  const double retreat = enemy.x - towards * nearest_range;
  const bool cornered = retreat < left_turning_point || retreat > right_turning_point;
  // Between 350 and 650 neither branch applies and the old heading stands, so the mech doesn't
  // dither at a single distance.
  if (gap > farthest_range || cornered) {
    heading_ = towards;
  } else if (gap < nearest_range) {
    heading_ = -towards;
  }
}

// Guns aim at where the mech is, so one that keeps hopping about in the air is seldom there.
bool Autopilot::should_jump(const Player& mech, const Enemy& enemy) const {
  const bool rising = mech.motion() >= mt_jump01 && mech.motion() <= mt_jumpB01;
  const bool room_above = mech.y > ceiling() + ceiling_clearance;
  // Smaller y is higher: with an enemy at y 0 and a height of 500, it jumps only while the mech is
  // below -500.
  return !rising && room_above && global_.p_boost >= boost_reserve && mech.y > enemy.y - height_;
}

double Autopilot::ceiling() const {
  // With no tall box this stays infinite, should_jump() finds no room above, and the mech stays
  // down.
  double underside = std::numeric_limits<double>::infinity();
  for (const StageBox* box : field().bghit_tall)
    underside = std::min(underside, box->area().bottom);
  return underside;
}

void Autopilot::tap_empty_sky() {
  for (const double x : {100, 200, 300, 400, 500}) {
    const Point spot = {x, 110};
    const auto covers = [&](const Enemy* enemy) {
      return enemy->body().child("hit_area").bounds().grown(20).contains(spot);
    };
    // Takes the first spot that no enemy's grown hit area covers. If all are covered, the cycle
    // passes without a tap.
    if (std::none_of(field().enemy.begin(), field().enemy.end(), covers)) return game_.tap(spot);
  }
}

}  // namespace sortie
