// What must hold for every enemy, on its real clips.
#include <gtest/gtest.h>

#include "enemies/range.h"

namespace sortie {
namespace {

// The expected figures for one enemy. `death_updates` counts from the lethal damage until
// `remove_flg` is set, and the blasts are counted by effect class. A row that leaves out the last
// two fields still checks something: that no "ef_bom03" appears at all.
struct Species {
  std::string name;
  std::string_view enemy_class;
  int type;
  double life;
  int death_updates;
  int small_blasts;
  std::string_view big_blast = "ef_bom03";
  int big_blasts = 0;
};

// GoogleTest finds this by argument lookup, and the suite below names its tests with it. Each
// `name` must therefore be unique and made of letters, digits and underscores.
void PrintTo(const Species& species, std::ostream* out) { *out << species.name; }

const Species all_species[] = {
    {"rifleman", "en01_gunner00", 11, 200, 15, 4},
    {"rocketeer", "en01_gunner00", 12, 200, 15, 4},
    {"heavy_gatling", "en01_gunner00", 21, 500, 15, 4},
    {"heavy_missiles", "en01_gunner00", 22, 500, 15, 4},
    {"heavy_long_gun", "en01_gunner00", 23, 500, 15, 4},
    {"fixed_light", "en01_gunner01", 1, 200, 15, 4},
    {"fixed_heavy", "en02_gunner02", 1, 500, 15, 4},
    {"tank", "en04_tank01", 1, 600, 25, 7, "ef_bom02", 1},
    {"flyer", "en05_fly01", 1, 100, 25, 7, "ef_bom04", 1},
    {"cyclops", "enb01_cyclops", 1, 4000, 110, 23, "ef_bom03", 1},
    {"rex", "enb02_rex", 1, 15000, 110, 23, "ef_bom03", 1},
    {"wasp", "enb03_wasp", 1, 15000, 125, 23, "ef_bom03", 16},
};

class EveryEnemy : public testing::TestWithParam<Species> {
 protected:
  static Enemy& spawn(Range& range, double x) {
    return range.spawn(GetParam().enemy_class, {x, ground}, GetParam().type);
  }
};

TEST_P(EveryEnemy, DiesInItsStringOfBlasts) {
  Range range;
  Enemy& enemy = spawn(range, 700);
  range.tick(3);
  // One point short of lethal, so a rifleman with 200 life takes 199 and must live on. The single
  // point set afterwards then kills it, which pins `life` exactly.
  enemy.dmg = GetParam().life - 1;
  range.tick();
  EXPECT_TRUE(enemy.alive());

  enemy.dmg = 1;
  EXPECT_EQ(range.tick_until([&] { return enemy.remove_flg; }), GetParam().death_updates);
  EXPECT_EQ(range.count("ef_bom01"), GetParam().small_blasts);
  EXPECT_EQ(range.count(GetParam().big_blast), GetParam().big_blasts);
  EXPECT_EQ(range.global.destroy_cnt, 1);
}

// This also takes it through all of its motions, with pauses, in and out of sight.
TEST_P(EveryEnemy, HurtsAMechThatStandsAboutAndStaysInTheArena) {
  Range range;
  // Drops the fixed draw of 0 that `Range` sets, under which the enemy would merely carry on.
  range.game.random.always.reset();
  const Enemy& enemy = spawn(range, 700);
  for (int round = 0; round < 40; ++round) {
    // Three rounds in four put the mech 500 to the left of the enemy, so an enemy at 700 meets it
    // at 200. The fourth sends it to -1300, the left end of its range.
    range.mech().x = round % 4 == 3 ? -1300 : std::clamp(enemy.x - 500, -1300.0, 2200.0);
    range.tick(80);
    range.pause_for(2);
    ASSERT_TRUE(Rect(-1500, -1050, 2400, 450).contains(enemy.position()))
        << enemy.x << ", " << enemy.y;
  }
  EXPECT_GE(range.mech_damage, 100);
}

// The mech aims lower under the auto lock than under one that is held by a tap.
TEST_P(EveryEnemy, IsHitByTheMechsAimFromEitherSide) {
  for (const double x : {-600, -350, 350, 600}) {
    for (const bool held : {false, true}) {
      SCOPED_TRACE(testing::Message() << "at " << x << (held ? ", held" : ", auto"));
      Range range(Range::real_mech);
      range.game.random.always = 0.5;  // No spread.
      Enemy& enemy = spawn(range, x);
      // Runs before every update and pins the enemy down again, facing the mech, with the mech's
      // shield refilled. As it returns false each time, `tick_until` goes to its limit: 30 gives
      // 31 updates, and the -1 it returns is ignored.
      const auto hold_still = [&] {
        enemy.move_to({x, ground});
        enemy.mov_x = enemy.mov_y = 0;
        enemy.body().goto_and_stop(1);
        enemy.body().scaleX = x > 0 ? 1 : -1;
        range.global.p_shield = range.global.p_shield_max;
        return false;
      };
      range.tick_until(hold_still, 30);  // Until the camera has it clear of the buttons.
      if (held) range.game.tap(enemy.body().child("hit_area"));
      // Set after the camera has settled and the lock is chosen, so only hits from the next 31
      // updates count.
      enemy.life = 10000;
      range.tick_until(hold_still, 30);
      EXPECT_LE(enemy.life, 10000 - 30);
    }
  }
}

TEST_P(EveryEnemy, FallsToTheFirstMachineGunOfAMechThatKeepsUp) {
  Range range(Range::real_mech);
  range.game.random.always.reset();
  const Enemy& enemy = spawn(range, 700);
  // Tops up the mech and the clock before each update. A mech left more than 800 behind is put 500
  // from the enemy, on the side towards the middle: an enemy at 1500 gets it at 1000.
  const auto killed = [&] {
    range.global.p_life = range.global.p_shield = 1000;
    range.global.mission_time_now = 1000;
    if (std::abs(enemy.x - range.mech().x) > 800) {
      range.mech().x = enemy.x + (enemy.x > 0 ? -500 : 500);
    }
    return !enemy.alive();
  };
  EXPECT_GT(range.tick_until(killed, 300 * frames_per_second), 0);
}

TEST_P(EveryEnemy, HasAWeakPointThatAShotCanReachAlone) {
  Range range;
  Enemy& enemy = spawn(range, 700);
  range.tick();
  const Rect body = enemy.body_box(), weak = enemy.body_box("weak_area");
  // How far the weak area juts out of the body at its best side. Y grows downwards, so a higher
  // top is a smaller number. The underside is left out and does not count.
  const double stands_out =
      std::max({body.left - weak.left, weak.right - body.right, body.top - weak.top});
  EXPECT_GE(stands_out, 12);
}

INSTANTIATE_TEST_SUITE_P(, EveryEnemy, testing::ValuesIn(all_species),
                         testing::PrintToStringParamName());

TEST(EnemyController, StandsStillInAPauseAndTakesItsDamageAfterwards) {
  Range range;
  Enemy& gunner = range.spawn("en01_gunner00", {600, 0}, 11);
  range.tick(5);
  const Point before = gunner.position();
  gunner.dmg = 50;
  range.pause_for(20);
  EXPECT_EQ(gunner.position(), before);
  EXPECT_EQ(gunner.life, 200);

  // Called directly, so the waiting 50 is taken by the enemy's script alone and the flag is read
  // before any other script runs.
  gunner.main_script();
  EXPECT_EQ(gunner.life, 150);
  EXPECT_TRUE(range.global.temp_chaintimereset);
}

// A motion has moved on by one clock when it hears of a pause. Wherever the pause falls, no update
// may miss that clock: the death still drops and blasts on its own, and a jump still pushes off.
TEST(EnemyController, APauseSwallowsNoClockOfADeath) {
  // Returns what a death amounts to, leaving out the 11 updates that `pause_for(10)` takes. Paused
  // after 4, a death of 15 updates must need 11 more to give the same sum.
  const auto die = [](int paused_after) {
    Range range;
    Enemy& gunner = range.spawn("en01_gunner00", {600, ground}, 11);
    range.tick(3);
    gunner.dmg = gunner.life;
    range.tick(paused_after);
    if (paused_after > 0) range.pause_for(10);
    const int updates = paused_after + range.tick_until([&] { return gunner.remove_flg; });
    return std::tuple(updates, range.battle().lists().drop_item.size(), range.count("ef_bom01"));
  };
  const auto unpaused = die(0);
  // Without a drop in the plain run, comparing the drops would prove nothing.
  ASSERT_GT(std::get<1>(unpaused), 0u);
  for (int paused_after = 1; paused_after < 15; ++paused_after) {
    EXPECT_EQ(die(paused_after), unpaused) << "paused after " << paused_after;
  }
}

TEST(EnemyController, APauseSwallowsNoClockOfAJump) {
  for (int paused_after = 0; paused_after < 5; ++paused_after) {
    Range range;
    const Enemy& gunner = range.spawn("en01_gunner00", {600, ground}, 11);
    ASSERT_TRUE(range.decide(1, 10, mt_jump01));
    range.tick(paused_after);
    range.pause_for(10);
    double highest = gunner.y;
    range.tick_until([&] {
      highest = std::min<double>(highest, gunner.y);
      return gunner.motion() != mt_jump01;
    });
    EXPECT_EQ(highest, ground - 120) << "paused after " << paused_after;
  }
}

TEST(EnemyController, AResumeDoesNotRestartAMotionThatHasEnded) {
  Range range;
  Enemy& cyclops = range.spawn("enb01_cyclops", {600, ground});
  ASSERT_TRUE(range.decide(1, 11, mt_jump01));
  const int last = cyclops.motion_clip().total_frames();
  range.tick(last);
  // The motion must have run out before the pause, or an unchanged clock afterwards would not show
  // that the resume left it alone.
  ASSERT_EQ(cyclops.clock(), last);
  range.pause_for(3);
  range.tick(2);
  EXPECT_EQ(cyclops.clock(), last);
}

}  // namespace
}  // namespace sortie
