/*
 * Arms a mech, sets a target where it is wanted and records what is fired, then checks the record
 * against frames, angles and round counts written out by hand. Each case builds its own game, so
 * no rounds, spin or scripted random numbers carry over. Frames count from 0 at each call of
 * watch_fire, so any ticks or taps before the call shift what it sees. One table of guns serves
 * the tests of firing, of the paused charge and of the battle's end.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "mech/sortie.h"

namespace sortie {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Compares neighbours only, so the shots must come in the order of their frames. Five pellets on
// frame 0 and five on frame 11 give {0, 11}, one entry a volley.
std::vector<int> frames_of(const std::vector<Fired>& fired) {
  std::vector<int> frames;
  for (const Fired& shot : fired) {
    if (frames.empty() || frames.back() != shot.frame) frames.push_back(shot.frame);
  }
  return frames;
}

Loadout holding(int weapon, int arm) {
  return arm == 1 ? Loadout{amr_01, weapon} : Loadout{amr_01, pwep_none, weapon};
}

// The target is out of the way of the shots, so that no blast joins them.
constexpr Point overhead = {300, -700};

// Counted from the start of watch_fire: {1, 4} fires on frames 1, 5, 9 and so on.
struct Rate {
  int first, every;
};

// The counts must fit together: `shots` finds where the second volley starts among the shots, and
// `volleys` finds where the reload falls among the frames.
struct Gun {
  int weapon;
  const char* shot;
  int shots;    // A volley.
  int volleys;  // A magazine.
  int reload;
  Rate arm1, arm2;
};

// clang-format off
constexpr Gun guns[] = {
    {pwep_mg01, "shot_mg01", 1,  30,  30,  {1, 4},   {0, 4}},
    {pwep_mg03, "shot_mg01", 1,  15,  25,  {0, 3},   {0, 3}},
    {pwep_fs01, "shot_fs01", 1,  20,  20,  {0, 3},   {0, 3}},
    {pwep_sg01, "shot_sg01", 5,  15,  30,  {0, 11},  {1, 11}},
    {pwep_sg02, "shot_sg01", 10, 9,   45,  {0, 11},  {1, 14}},
    {pwep_bz01, "shot_bz01", 1,  5,   60,  {1, 11},  {1, 11}},
    {pwep_bz03, "shot_bz01", 1,  9,   90,  {1, 7},   {1, 7}},
    {pwep_sr01, "shot_cn01", 1,  8,   50,  {1, 21},  {1, 21}},
    {pwep_cn02, "shot_cn02", 2,  10,  80,  {1, 11},  {1, 11}},
    {pwep_rg01, "shot_rg01", 2,  3,   150, {54, 63}, {54, 63}},
    {pwep_gg01, "shot_mg01", 2,  180, 150, {11, 2},  {12, 2}},
    {pwep_gg02, "shot_mg01", 1,  150, 80,  {11, 2},  {12, 2}},
};
// clang-format on

TEST(Weapons, EachFiresAtItsRateUntilEmptyAndThenReloads) {
  for (const Gun& gun : guns) {
    for (const int arm : {1, 2}) {
      SCOPED_TRACE("weapon " + std::to_string(gun.weapon) + " on arm " + std::to_string(arm));
      Sortie game(holding(gun.weapon, arm));
      game.add_target(overhead);
      // Long enough for the slowest magazine to empty, reload and fire again. On arm 2, pwep_gg01
      // fires its last volley on frame 12 + 179 * 2 = 370 and its next on 370 + 150 + 1 + 12 =
      // 533.
      std::vector<Fired> fired = game.watch_fire(560, /*tapping=*/true);
      std::erase_if(fired, [](const Fired& each) { return each.shot == "shot_bom01"; });
      const std::vector<int> frames = frames_of(fired);
      const Rate rate = arm == 1 ? gun.arm1 : gun.arm2;

      // Must stop the test here, as frames[gun.volleys] is read below.
      ASSERT_GT(std::ssize(frames), gun.volleys);
      EXPECT_EQ(fired[0].shot, gun.shot);
      // The last shot of the first volley, then the first of the second. For pwep_sg01 on arm 1,
      // fired[4] is on frame 0 and fired[5] on frame 11.
      EXPECT_EQ(fired[gun.shots - 1].frame, rate.first);
      EXPECT_EQ(fired[gun.shots].frame, rate.first + rate.every);
      // After a reload the weapon starts afresh, with its first delay again. pwep_mg01 on arm 1
      // ends its magazine on frame 117 and fires next on 117 + 30 + 1 + 1 = 149.
      EXPECT_EQ(frames[gun.volleys] - frames[gun.volleys - 1], gun.reload + 1 + rate.first);
    }
  }
}

// The railgun's charge counts the frames of a loop in its clip, which a pause must not run on. Like
// every weapon clip, it moves on one frame as the pause begins, before the mech stops it.
TEST(Weapons, APauseHoldsTheRailgunsCharge) {
  const Gun& railgun = *std::find_if(std::begin(guns), std::end(guns),
                                     [](const Gun& gun) { return gun.weapon == pwep_rg01; });
  for (const bool by_button : {false, true}) {
    Sortie game({amr_01, pwep_rg01});
    game.add_target(overhead);
    game.tick(20);
    int running = 20;
    const Clip& menu = game.battle().child("ui_main.ui_pause_menu");
    if (by_button) {
      game.tap(menu.child("btn_pause"));  // Seen in the second of its two frames.
      running += 2;
    } else {
      game.stage.deactivate();
    }
    // Far longer than the rest of the charge, so that a charge running on would show.
    game.tick(100);
    by_button ? game.tap(menu.child("btn_resume")) : game.stage.activate();
    game.tick();
    const std::vector<Fired> fired = game.watch_fire(60, /*tapping=*/true);
    ASSERT_FALSE(fired.empty());
    // The frame gained as the pause begins brings the shot from 54 to 53. With 20 frames run
    // before the pause it comes on frame 33, and with 22 on frame 31.
    EXPECT_EQ(running + fired[0].frame, railgun.arm1.first - 1)
        << (by_button ? "by the button" : "");
  }
}

TEST(Weapons, TheAssaultRiflesLastRoundIsHeavy) {
  Sortie game({amr_01, pwep_mg03});
  game.add_target();
  // One magazine and no more: the 15 rounds go on frames 0 to 42, and the reload would hold the
  // next until 68.
  const std::vector<Fired> fired = game.watch_fire(50);
  ASSERT_EQ(fired.size(), 15U);
  EXPECT_EQ(fired[13].shot, "shot_mg01");
  EXPECT_EQ(fired[14].shot, "shot_mg03");
}

TEST(Weapons, PelletsWanderOffTheLineOneAfterAnother) {
  Sortie game({amr_01, pwep_sg01});
  game.add_target();
  // Each number r turns the line by 10 - 20r degrees from the pellet before, not from the aim.
  // From 180, towards a target on the right, 0 gives 190, the next 0 gives 200, 0.5 keeps 200,
  // 0.75 gives 195 and 0.25 gives 200.
  game.random.script = {0, 0, 0.5, 0.75, 0.25};
  std::vector<double> angles;
  for (const Fired& pellet : game.watch_fire(1)) angles.push_back(pellet.rotation);
  EXPECT_THAT(angles, ElementsAre(190, 200, 200, 195, 200));
}

TEST(Weapons, ATapWeaponWaitsForATapWithATarget) {
  Sortie game({amr_01, pwep_bz03});
  game.add_target(overhead);
  EXPECT_THAT(game.watch_fire(40), IsEmpty());
  game.remove_target();
  game.tap_sky();
  EXPECT_EQ(game.global.wep1.ammo_wep, 9);

  game.add_target(overhead);
  game.tap_sky();
  EXPECT_EQ(game.global.wep1.ammo_wep, 8);
  game.remove_target();
  game.tick(30);
  // One tap spent the first round, and the burst spends two more with neither a target nor another
  // tap.
  EXPECT_EQ(game.global.wep1.ammo_wep, 6) << "a burst runs on by itself";
}

TEST(Weapons, AGatlingThatIsRunningDownNeedsNoNewSpinUp) {
  Sortie game({amr_01, pwep_gg02});
  game.add_target();
  // Frames 0 to 11, just enough for the spin-up, which ends with the first shot on frame 11.
  game.tick(12);
  game.remove_target();
  game.tick(3);
  game.add_target();
  // A gatling at rest would need until frame 11, past the end of this watch.
  EXPECT_THAT(frames_of(game.watch_fire(9)), ElementsAre(4, 6, 8));
}

TEST(Weapons, TheShieldMakesPlatesUntilItsRoundsAreGone) {
  for (const int arm : {1, 2}) {
    Sortie game(holding(pwep_sld01, arm));
    game.add_target();
    std::map<int, int> plates;
    for (const Fired& plate : game.watch_fire(5)) ++plates[plate.frame];
    EXPECT_EQ(plates, (std::map<int, int>{{2, 1}, {3, 2}, {4, 2}}));
    EXPECT_EQ(game.battle().lists().p_msls.back()->wep_id, arm);
    EXPECT_EQ(game.global.arm(arm).ammo_wep, 50);

    game.global.arm(arm).ammo_wep = 0;
    // With its rounds at zero, the shield adds two plates in twenty frames and then no more.
    EXPECT_EQ(game.watch_fire(20).size(), 2U);
  }
}

TEST(Weapons, NoneSpendsARoundOnceTheBattleIsOver) {
  for (const Gun& gun : guns) {
    Sortie game({amr_01, gun.weapon, gun.weapon});
    game.add_target(overhead);
    // Stops on frame 52, so that the railguns, due on frame 54, would fire within the four frames
    // below if the battle's end did not hold them.
    game.watch_fire(53, /*tapping=*/true);
    const int rounds = game.global.wep1.ammo_wep + game.global.wep2.ammo_wep;
    game.global.battle_end = true;
    game.watch_fire(4, /*tapping=*/true);
    EXPECT_EQ(game.global.wep1.ammo_wep + game.global.wep2.ammo_wep, rounds) << gun.weapon;
  }
}

TEST(Arms, ShotsLeaveTheDrawnMuzzleTowardsTheTarget) {
  for (int degrees = 0; degrees < 360; degrees += 45) {
    SCOPED_TRACE(degrees);
    Sortie game({amr_01, pwep_none, pwep_mg01});
    // The middle of the random range, which leaves the shot on its line.
    game.random.always = 0.5;
    const double angle = to_radians(degrees);
    // A rotation of 0 points left, so the target stands opposite to the usual sense of the angle:
    // left of the mech at 0 degrees, above it at 90.
    Dummy& target = game.add_target({-600 * std::cos(angle), -600 * std::sin(angle)});
    target.hit_tall.y = -5000;  // So that it may stay under the ground.
    target.move_to({game.mech().x - 600 * std::cos(angle), game.mech().y - 600 * std::sin(angle)});
    // The weapon fires on frames 0 and 4. The last shot is taken so that the arm, read below,
    // still stands as it did on that frame.
    const Fired shot = game.watch_fire(5).back();

    const Clip& marker = game.mech().body().child("weparm2.main.shot_pos");
    const Point drawn = marker.stage_matrix().apply(Point{});
    // The shot's place is in the field's coordinates and the marker's is on the stage, so the shot
    // is carried to the stage before they are compared.
    const Matrix field = game.mech().parent()->stage_matrix();
    EXPECT_LT(distance(field.apply(shot.at), drawn), 0.5);
    EXPECT_NEAR(reduced_angle(shot.rotation - degrees), 0, 1e-6);
    // The marker's own x axis runs back along the barrel, so the direction from muzzle to `behind`
    // equals the shot's rotation.
    const Point behind = marker.stage_matrix().apply(Point{10, 0});
    const double barrel = to_degrees(std::atan2(behind.y - drawn.y, behind.x - drawn.x));
    EXPECT_NEAR(reduced_angle(barrel - degrees), 0, 1e-6);
    const double gaze = game.mech().motion_clip().child("head.main").rotation;
    // The sine folds left and right together, as the head only tilts: 135 degrees becomes 45 and
    // is held at 30, and 270 becomes -90 and is held at -50.
    EXPECT_NEAR(gaze, std::clamp(to_degrees(std::asin(std::sin(angle))), -50.0, 30.0), 1e-6);
  }
}

TEST(Arms, SwitchingOneOffCutsItsCycleButNotItsReload) {
  Sortie game({amr_01, pwep_gg02, pwep_mg01});
  game.add_target();
  game.tick(20);
  game.global.wep1.wep_on = game.global.wep2.wep_on = false;
  game.global.wep2.ammo_wep = 0;
  // 30 frames of reload and one more, so the second arm is full again although it was off
  // throughout.
  EXPECT_THAT(game.watch_fire(31), IsEmpty());
  EXPECT_EQ(game.mech().body().child("weparm1").alpha, 0);
  EXPECT_EQ(game.global.wep2.ammo_wep, 30);

  game.global.wep1.wep_on = true;
  // The gatling had been firing, yet it needs its whole spin-up again: being switched off is not
  // the same as running down.
  EXPECT_THAT(frames_of(game.watch_fire(12)), ElementsAre(11));
}

TEST(Arms, BothStillFireWhenTheBattleBeginsPaused) {
  TestGame game;
  game.enter_battle(1, [](Progress& progress) {
    progress.armor_id = amr_01;
    progress.wep1_id = pwep_mg01;
    progress.wep2_id = pwep_mg01;
  });
  // Comes before any tick of the battle, so the arms meet the pause before their first update. A
  // Sortie would already have brought the mech to rest.
  game.stage.deactivate();
  game.tick(10);
  game.stage.activate();
  const auto both_fired = [&] {
    return game.global.wep1.ammo_wep < 30 && game.global.wep2.ammo_wep < 30;
  };
  EXPECT_GT(game.tick_until(both_fired), 0);
}

}  // namespace
}  // namespace sortie
