/*
 * Runs each enemy weapon through one firing cycle without an enemy to carry it, then checks how a
 * tank's weapon comes through pauses. `mount` supplies the muzzle and restarts the count, so the
 * times in the table run from `start_cycle`.
 */
#include "enemies/weapon.h"

#include <gmock/gmock.h>

#include "enemies/range.h"

namespace sortie {
namespace {

using testing::ElementsAre;

EnemyWeapon& mount(Range& range, std::string_view weapon_class) {
  auto& weapon = range.battle().add_child<EnemyWeapon>(weapon_class);
  range.tick(2);
  weapon.set_muzzle({1000, -300});
  range.update = 0;
  return weapon;
}

TEST(EnemyWeapon, FiresItsCycleAndComesToRest) {
  const struct {
    std::string_view weapon, shot;
    std::vector<int> fires_after;
    int ready_after;
    double last_angle;  // With every spread at its widest.
  } cases[] = {
      {"e01_weparm2_mg01", "shot_e_mg01", {22, 26, 30}, 35, 6},
      {"e01_weparm2_msl01", "shot_e_msl01", {22}, 27, 4},
      {"e02_weparm2_mg01", "shot_e_mg01", {23, 27, 31}, 36, 4},
      {"e02_weparm2_msl01", "shot_e_msl01", {22, 27, 32}, 37, 12},
      {"e02_weparm2_sr01", "shot_e_cn01", {22}, 35, 0},
      {"e04_cannon_main2", "shot_cn01", {28}, 47, 0},
      {"e05_eye_main", "shot_e_ecn01", {28}, 47, 0},
      {"eb01_weparm_mg01", "shot_mg01", {14, 17, 20, 23, 26, 29}, 32, 24},
      {"eb01_mslpod_main", "shot_msl02", {2}, 11, 4},
      {"eb02_arm1_main", "shot_plsm01", {14, 17, 20, 23, 26, 29}, 32, 24},
      {"eb03_weparm1_main", "shot_ecn01", {14, 19, 24}, 28, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.weapon);
    Range range;
    EnemyWeapon& weapon = mount(range, each.weapon);
    weapon.start_cycle();
    EXPECT_EQ(range.tick_until([&] { return weapon.idle(); }), each.ready_after);
    // Missiles go into a list of their own, so it must be filled for a "msl" shot and empty for
    // any other.
    EXPECT_EQ(range.battle().lists().e_msls.empty(), each.shot.find("msl") == std::string::npos);
    // Long enough for a second cycle to show if the weapon started one unasked.
    range.tick(60);
    ASSERT_EQ(range.updates_of(each.shot), each.fires_after);
    EXPECT_EQ(range.born(each.shot).back().angle, each.last_angle);
    EXPECT_FALSE(weapon.rot_lock);
  }
}

TEST(EnemyWeapon, AResumeCarriesOnACycleButStartsNone) {
  Range range;
  range.spawn("en04_tank01", {600, ground});
  range.tick(10);
  // Takes 100 updates with the resuming one, as does the second pause. The cycle due at 52 thus
  // starts at 152, and the second pause falls at 160.
  range.pause_for(99);  // Idle.
  range.tick(50);
  range.pause_for(99);  // Eight frames into the cycle that the 52nd update starts.
  range.tick(60);
  // The clip has already moved on by the time that it hears of the pause, which gains it a frame.
  EXPECT_THAT(range.updates_of("shot_cn01"), ElementsAre(52 + 28 + 200 - 1));
}

}  // namespace
}  // namespace sortie
