/*
 * Plays battles and checks the blade attacks by the motion, its clock and the damage after each
 * tick. A test builds a Sortie from a loadout, brings a Dummy into reach and ticks on; add_target
 * itself already runs two ticks in which contact can begin. Where the times of the blows matter,
 * the helper keeps the dummy beside the mech and collects pairs to compare with a fixed list. Some
 * tests set atk_blade_flg instead, which stands for contact without a dummy.
 */
#include <gmock/gmock.h>

#include "mech/sortie.h"

namespace sortie {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr Point beside = {30, 0};
constexpr Loadout twin_blades = {amr_01, pwep_bld01, pwep_bld02};

// The clock and damage of each blow in the next frames, with the target kept at the mech's side.
std::vector<std::pair<int, double>> blows(Sortie& game, Dummy& target, int frames) {
  std::vector<std::pair<int, double>> dealt;
  for (int frame = 0; frame < frames; ++frame) {
    // The mech moves by mov_x during the tick, so the dummy goes where the mech will be: at x =
    // 100 and speed 26 it is put at 156, which is 30 ahead afterwards.
    target.move_to({game.mech().x + game.mech().mov_x + beside.x, game.mech().y});
    // Clearing first limits a pair to the damage of one frame. Both arms striking together show as
    // one sum.
    target.dmg = 0;
    game.tick();
    if (target.dmg > 0) dealt.emplace_back(game.clock(), target.dmg);
  }
  return dealt;
}

TEST(Blades, AComboRepeatsWhileTheContactLasts) {
  Sortie single({amr_01, pwep_none, pwep_bld02});
  EXPECT_THAT(blows(single, single.add_target(beside), 24),
              ElementsAre(Pair(3, 200), Pair(10, 200), Pair(3, 200), Pair(10, 200)));
  // The first arm deals 100 and the second 200, so the 300 at clock 19 is both together. Then the
  // clock starts over.
  Sortie twin(twin_blades);
  EXPECT_THAT(blows(twin, twin.add_target(beside), 24),
              ElementsAre(Pair(3, 100), Pair(8, 200), Pair(13, 200), Pair(19, 300), Pair(3, 100)));
}

TEST(Blades, AComboEndsEarlyWithoutContact) {
  Sortie single({amr_01, pwep_bld01});
  // The two ticks of add_target come first, so contact has begun before the dummy is moved 500
  // away.
  single.add_target(beside).x += 500;
  EXPECT_EQ(single.until_motion(mt_fall01), 7);
  Sortie twin(twin_blades);
  twin.add_target(beside).x += 500;
  EXPECT_EQ(twin.until_motion(mt_fall01), 4);
}

TEST(Blades, TheAttackDependsOnTheMotionThatItInterrupts) {
  using Blows = std::vector<std::pair<int, double>>;
  const struct {
    Loadout loadout;
    Point finger;
    int attack, frames;
    Blows blows;
  } attacks[] = {
      {{amr_01, pwep_bld01}, swipe::dash_right, mt_atkblade06, 14, {{4, 100}, {10, 100}}},
      {twin_blades, swipe::dash_right, mt_atkbladetwin06, 17, {{3, 100}, {9, 200}, {17, 300}}},
      {{amr_01, pwep_bld01}, swipe::up, mt_atkblade05, 8, {{4, 100}}},
      {{amr_05, pwep_bld02}, swipe::up, mt_atkblade05, 8, {{4, 200}}},
      {{amr_01, pwep_bld01}, swipe::down, mt_atkblade04, 9, {{2, 100}, {9, 100}}},
  };
  for (const auto& attack : attacks) {
    Sortie game(attack.loadout);
    // On the ground a down swipe gives mt_rand01, so the plunge needs height. Negative y is up.
    if (attack.attack == mt_atkblade04) game.mech().y = -500;
    game.flick(attack.finger);
    game.tick(3);
    Dummy& target = game.add_target({game.mech().mov_x + beside.x, game.mech().mov_y});
    ASSERT_EQ(game.mech().motion(), attack.attack);
    EXPECT_EQ(blows(game, target, attack.frames), attack.blows);
  }
}

TEST(Blades, APlungeHopsDivesAndEndsOnTheGround) {
  Sortie game({amr_01, pwep_bld01});
  game.mech().y = -330;
  game.flick(swipe::down);
  game.mech().atk_blade_flg = true;
  game.tick(2);
  EXPECT_EQ(game.mech().mov_y, -5);
  game.tick(7);
  EXPECT_EQ(game.mech().mov_y, 30);
  EXPECT_EQ(game.until_motion(mt_atkblade03_end), 23);
}

TEST(Blades, LastingContactTurnsOnlyATwinPlungeIntoTheCombo) {
  for (const bool twin : {false, true}) {
    Sortie game(twin ? twin_blades : Loadout{amr_01, pwep_bld01});
    game.mech().y = -500;
    game.flick(swipe::down);
    for (const int expected : {mt_atkblade04, twin ? mt_atkbladetwin01 : mt_atkblade04}) {
      // Set again before each tick, so that contact spans both: the first gives the plunge in
      // either case, the second the twin combo.
      game.mech().atk_blade_flg = true;
      game.tick();
      EXPECT_EQ(game.mech().motion(), expected);
    }
  }
}

TEST(Blades, ATapCallsTheSpinWhichEndsOnTheGround) {
  Sortie game(twin_blades);
  Dummy& target = game.add_target(beside);
  game.tap_sky();
  EXPECT_EQ(game.global.p_boost, 190);
  EXPECT_THAT(blows(game, target, 20), ElementsAre(Pair(3, 300), Pair(4, 300), Pair(5, 300)));
  EXPECT_LT(game.until_motion(mt_atkbladetwin03_end), 3);
  // Contact alone starts a combo, so the dummy leaves before idle is awaited.
  game.remove_target();
  EXPECT_EQ(game.until_motion(mt_idle01), 10);
}

TEST(Blades, ASpinInFlightIsCountedOut) {
  Sortie game({amr_06, pwep_bld01});
  game.global.modeflg_flight = true;
  game.add_target(beside);
  game.tap_sky();
  EXPECT_EQ(game.until_motion(mt_atkblade03_end2), 19);
  EXPECT_EQ(game.until_motion(mt_f_idle01), 12);
}

TEST(Blades, ACommandInContactHoldsThemOffForFiveUpdates) {
  Sortie game({amr_01, pwep_bld01});
  game.add_target(beside);
  game.flick(swipe::right);
  EXPECT_EQ(game.until_motion(mt_atkblade01), 5);
}

TEST(Blades, AnArmThatIsSwitchedOffDoesNotStrike) {
  Sortie game(twin_blades);
  game.global.wep1.wep_on = game.global.wep2.wep_on = false;
  Dummy& target = game.add_target(beside);
  // The -1 means that 10 ticks went by without the motion.
  EXPECT_EQ(game.until_motion(mt_atkbladetwin01, 10), -1);
  game.global.wep1.wep_on = true;
  // With one arm working, the blows come at the clocks of the single combo, 3 and 10.
  EXPECT_THAT(blows(game, target, 10), ElementsAre(Pair(3, 100), Pair(10, 100)));
}

TEST(Blades, ABlowJustBeforeAPauseLandsOnce) {
  Sortie game({amr_01, pwep_bld01});
  Dummy& target = game.add_target(beside);
  game.tick(2);
  game.stage.deactivate();
  game.tick(20);
  game.stage.activate();
  game.tick(3);
  // Nothing clears dmg between these ticks, so a blow that landed twice would read 200.
  EXPECT_EQ(target.dmg, 100);
}

// Hidden children count towards contact, the longest gun among them.
TEST(Blades, NoneStartsAtAnEnemyThatItsBlowWouldMiss) {
  for (const int armor : armor_sort) {
    for (const int other : {pwep_none, pwep_sr01}) {
      SCOPED_TRACE("armor " + std::to_string(armor) + ", weapon " + std::to_string(other));
      Sortie game({armor, other, pwep_bld01});
      Dummy& target = game.add_target({160, 0});
      while (game.mech().motion() != mt_atkblade01) {
        // Creeping up by 2 a tick starts the combo close to the longest distance at which contact
        // counts, the hardest case for the reach of the blow.
        target.x -= 2;
        game.tick();
      }
      game.tick(2);
      ASSERT_EQ(target.dmg, 100);
      const double tip = game.mech().motion_clip().bounds().right;
      EXPECT_GE(tip, target.body().child("hit_area").bounds().left);
    }
  }
}

}  // namespace
}  // namespace sortie
