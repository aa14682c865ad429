/*
 * Checks what sets the armors apart, from their p_skill flags to the motions, effects and gauges
 * that follow from them. The flags are ready when a test starts, because the Sortie constructor
 * enters the battle and runs 60 ticks. They tell what an armor can do, while p_mode_limiteroff and
 * modeflg_flight tell that it is doing it; tests reach those modes by touch or set them directly.
 * The last test plays random input and watches that the mech stays in the arena.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "mech/sortie.h"

namespace sortie {
namespace {

TEST(Skills, EachArmorBringsItsOwn) {
  for (const int armor : armor_sort) {
    const Sortie game({armor});
    EXPECT_EQ(game.global.p_skill_human, armor == amr_00);
    EXPECT_EQ(game.global.p_skill_antimsl, armor == amr_01);
    EXPECT_EQ(game.global.p_skill_limiteroff, armor == amr_03);
    EXPECT_EQ(game.global.p_skill_shortdash, armor == amr_05);
    EXPECT_EQ(game.global.p_skill_flightsystem, armor == amr_06);
    EXPECT_EQ(game.mech().motion(), armor == amr_00 ? 1 : mt_idle01);
    EXPECT_EQ(game.mech().y, Sortie::ground);
  }
}

TEST(Skills, ThePilotCannotJumpOrDashInTheAir) {
  Sortie game({amr_00});
  game.flick(swipe::up);
  game.tick(4);
  const double boost = game.global.p_boost;
  game.flick(swipe::dash_right);
  game.flick(swipe::up_right);
  EXPECT_EQ(game.mech().motion(), mt_jump01);
  // More boost than before shows that neither flick was charged for. The down flick that follows
  // is still obeyed.
  EXPECT_GT(game.global.p_boost, boost);
  game.flick(swipe::down);
  EXPECT_EQ(game.mech().motion(), mt_dfall01);
}

TEST(Skills, ADashShowsTheEffectsOfItsArmor) {
  const struct {
    int armor;
    int boost_rings, trails;
  } cases[] = {{amr_00, 0, 0}, {amr_01, 1, 0}, {amr_03, 1, 1}};
  for (const auto& each : cases) {
    Sortie game({each.armor});
    // Copying the skill turns the mode on for amr_03 alone among these cases, which is why it has
    // the one trail.
    game.global.p_mode_limiteroff = game.global.p_skill_limiteroff;
    game.tick(2);
    game.flick(swipe::dash_right);
    game.tick(6);
    std::map<std::string_view, int> shown;
    for (const auto* effect : game.battle().lists().efct) ++shown[effect->class_name()];
    // A class that was not counted reads as 0, since operator[] adds it with that value.
    EXPECT_EQ(shown["ef_p_boost_sw01"], each.boost_rings);
    EXPECT_EQ(shown["ef_lmtoff"], each.trails);
    EXPECT_EQ(shown["ef_dash_snd01"], 2);
  }
}

TEST(Skills, TheLancerCutsDownAMissile) {
  Sortie game({amr_01, pwep_bld01});
  game.battle().born_e_msl("shot_e_msl01", 0, 0, 0);
  game.stage.run_scripts();
  Projectile& missile = *game.battle().lists().e_msls.back();
  const auto cut = [&] {
    // The condition also does the moving: at each check the missile is put back 75 ahead of the
    // mech and 30 above it, until it is spent.
    missile.move_to({game.mech().x + 75, game.mech().y - 30});
    return missile.spent();
  };
  EXPECT_GT(game.tick_until(cut, 6), 0);
  EXPECT_EQ(game.mech().motion(), mt_atkblade01);
  // The full shield tells a cut from a hit.
  EXPECT_EQ(game.global.p_shield, game.global.p_shield_max);
}

TEST(Skills, TheDartsDashIsShort) {
  Sortie game({amr_05});
  game.flick(swipe::dash_left);
  EXPECT_EQ(game.until_motion(mt_dbreakF01), 12);
}

TEST(Skills, LimiterOffRunsOnRageAndLeavesTheGaugesEmpty) {
  Sortie game({amr_03, pwep_mg01});
  game.tick_until([&] { return game.global.p_rage == 500; });
  game.tap(game.battle().child("ui_main.ui_vital"));
  game.tick(2);
  EXPECT_EQ(game.mech().body().class_name(), "player03lmtoff_main");
  EXPECT_EQ(game.mech().body().scaleX, -1);
  EXPECT_EQ(game.mech().body().child("weparm1.main.main").current_frame(), 104);

  game.flick(swipe::dash_right);
  EXPECT_EQ(game.watch_fire(11).size(), 4U);
  EXPECT_GT(game.mech().mov_x, 45);
  EXPECT_EQ(game.global.p_life, 120 - 4);
  EXPECT_EQ(game.global.p_boost, 99);
  game.global.p_life = 1;
  game.tick(9);
  // The mode drains life but stops at 1, so the drain cannot kill.
  EXPECT_EQ(game.global.p_life, 1);

  // 500 rage lasts for 500 ticks, and 24 have passed by here: 2, 11 and 9 above, the rest within
  // the tap and the flick.
  EXPECT_EQ(game.tick_until([&] { return !game.global.p_mode_limiteroff; }), 500 - 24);
  EXPECT_EQ(game.mech().body().class_name(), "player03_main");
  EXPECT_LE(game.global.p_shield, 1);
  EXPECT_LT(game.global.p_boost, 1);
}

TEST(Skills, TheKestrelFliesAlongADragUntilATapOrALanding) {
  Sortie game({amr_06});
  game.mech().y = -400;
  game.press({200, 150});
  // Holding the finger still for 6 ticks in the air starts the flight.
  EXPECT_EQ(game.tick_until([&] { return game.global.modeflg_flight; }), 6);
  for (int step = 1; step <= 20; ++step) {
    // 20 steps of 6 to the right at one height set a level course, which the mech keeps after the
    // release.
    game.stage.move_pointer({200.0 + 6 * step, 150});
    game.tick();
  }
  game.release();
  game.tick(10);
  EXPECT_EQ(game.mech().motion(), mt_f_moveF01);
  EXPECT_NEAR(game.mech().mov_x, 12.5, 1);
  EXPECT_NEAR(game.mech().mov_y, 0, 1);
  EXPECT_EQ(game.global.p_boost, 100);

  game.tap_sky();
  game.tick(20);
  EXPECT_EQ(game.mech().motion(), mt_f_idle01);
  EXPECT_EQ(game.mech().mov_x, 0);
  EXPECT_LT(game.mech().y, 0);

  game.flick(swipe::down);
  EXPECT_GT(game.until_motion(mt_idle01), 0);
  EXPECT_FALSE(game.global.modeflg_flight);
}

TEST(Skills, TheKestrelFallsWhenItsGaugeRunsOut) {
  Sortie game({amr_06});
  game.mech().y = -400;
  game.press({200, 150});
  game.tick(6);
  game.stage.move_pointer({210, 150});
  game.tick(2);
  game.release();
  ASSERT_EQ(game.mech().motion(), mt_f_moveF01);
  game.global.p_boost = -10;
  EXPECT_EQ(game.until_motion(mt_fall01), 2);
  EXPECT_FALSE(game.global.modeflg_flight);
}

TEST(Skills, AJumpInFlightKeepsItsWholeImpulseAndPaysAsItGoes) {
  Sortie game({amr_06});
  game.global.modeflg_flight = true;
  game.flick(swipe::up);
  game.tick(9);
  EXPECT_EQ(game.mech().mov_y, -25);
  // 20 is paid at once, then 1 for each of 10 updates: the one within the flick and the 9 ticks.
  EXPECT_EQ(game.global.p_boost, 100 - 20 - 10);
}

// A motion that lacks a child throws, and one that lacks a clock hangs or leaves the arena.
TEST(Skills, EveryArmorSurvivesAnyInput) {
  // The standard fixes the numbers that mt19937 gives for a seed, so a failing run can be
  // repeated. Adding or moving a roll changes all that follow.
  std::mt19937 dice(7);
  const auto roll = [&](int sides) { return static_cast<int>(dice() % sides); };
  for (int run = 0; run < 24; ++run) {
    const int blade = run % 4 == 0 ? pwep_bld02 : roll(weapon_count);
    // Each armor gets four runs in a row. Run 4 is the first of the second armor and carries both
    // blades, run 6 has pwep_bld01 and a rolled weapon, and odd runs roll both.
    Sortie game({armor_sort[run / 4], blade, run % 2 == 0 ? pwep_bld01 : roll(weapon_count)});
    game.global.p_rage = 500;
    Dummy& target = game.add_target();
    for (int frame = 0; frame < 1500; ++frame) {
      if (roll(4) == 0) game.global.touch_flg ? game.release() : game.press({300, 150});
      if (roll(3) == 0) game.stage.move_pointer({270.0 + roll(60), 120.0 + roll(60)});
      if (roll(25) == 0) target.move_to({game.mech().x + roll(100) - 50, game.mech().y});
      if (roll(90) == 0) game.global.wep1.wep_on = !game.global.wep1.wep_on;
      if (roll(60) == 0) game.stage.deactivate();
      // Resuming is rolled far more often than pausing, so pauses stay short and the battle goes
      // on.
      if (roll(3) == 0) game.stage.activate();
      if (frame == 300) game.global.p_mode_limiteroff = game.global.p_skill_limiteroff;
      game.tick();
      // The extra parentheses keep the macro from splitting its argument at the commas within the
      // braces.
      ASSERT_TRUE((Rect{-1400, -800, 2300, 400}.grown(100).contains(game.mech().position())));
    }
  }
}

}  // namespace
}  // namespace sortie
