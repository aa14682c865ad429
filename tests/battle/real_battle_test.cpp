// Battles with no stand-ins: the real mech and enemies under the real manager and HUD.
#include <gtest/gtest.h>

#include <array>

#include "battle/ground.h"
#include "battle/manager.h"
#include "core/motions.h"
#include "core/window.h"
#include "support/hangar_driver.h"
#include "support/test_game.h"

namespace sortie {
namespace {

constexpr double ground = 400;
constexpr int heavy_gunner = 21;  // Only gunners look at their type.

class RealBattle : public TestGame {
 public:
  struct Setup {
    int mission = 1;
    int wep1 = pwep_none, wep2 = pwep_none;
    bool ads = false;
  };

  explicit RealBattle(const Setup& setup) : TestGame({.ads = setup.ads}) {
    enter_battle(setup.mission, [&](Progress& progress) {
      progress.armor_id = amr_01;
      progress.wep1_id = setup.wep1;
      progress.wep2_id = setup.wep2;
    });
    tick(3);
  }

  // Casts the current screen, so this and the helpers built on it work only while a battle is on.
  root_main1& manager() const { return screen().as<root_main1>(); }
  const BattleLists& lists() const { return manager().lists(); }
  Player& mech() const { return *lists().player; }
  Clip& hud(const std::string& path) const { return manager().child("ui_main." + path); }

  // Holds the waves back, and makes the shield last for ever.
  Enemy& duel(std::string_view enemy_class) {
    global.enemy_destroy_num = -1000;
    global.p_shield = global.p_shield_max = 1e6;
    manager().born_enemy(900, ground, enemy_class, heavy_gunner, 1);
    tick(3);
    return *lists().enemy[0];
  }

  void press_button(const std::string& path) {
    tick(6);  // Its window has opened by then.
    tap(hud(path));
  }

  // One hit breaks the shield, and the next takes the life.
  void destroy_mech() {
    // Meant for a mech with its normal shield. After duel(), which sets the shield to a million,
    // it would take about a hundred hits.
    while (global.p_life > 0) {
      global.p_dmg = 10'000;
      tick();
    }
  }

  // Where everything that moves is.
  std::vector<Point> scene() const {
    // Two scenes are equal only if they hold equally many places and each is exactly the same, so
    // a shot that was born or removed shows up too. The field's place is there to catch a view
    // that moves on.
    std::vector<Point> places = {mech().position(), {global.field_x, global.field_y}};
    for (const Enemy* enemy : lists().enemy) places.push_back(enemy->position());
    for (const auto* shots : {&lists().p_shots, &lists().e_shots, &lists().e_msls}) {
      for (const Projectile* shot : *shots) places.push_back(shot->position());
    }
    return places;
  }

  bool reaches_result() {
    return tick_until([&] { return step() == seq_result; }) >= 0;
  }
};

// Tells fight() where to cut in. The default of -1 matches no update, so the fight runs through.
struct Interruption {
  int after = -1;  // So many updates.
  int frames = 0;  // With none, the app is left and regained between two frames.
};

// Runs `updates` frames that are not paused, with the mech's middle held on a box of the boss.
// Returns how many blows showed that effect.
int fight(RealBattle& game, const Enemy& boss, std::string_view box, std::string_view effect_class,
          int updates, Interruption pause) {
  int blows = 0;
  // Puts the mech back before every frame, paused ones included, so that no movement of either
  // side can carry it out of reach.
  const auto tick = [&] {
    const Point middle = boss.body_box(box).center();
    // A position is at the feet, hence the 30 pixels down to bring the middle of the body onto the
    // box.
    game.mech().move_to({middle.x, middle.y + 30});
    game.tick();
    for (const Effect* effect : game.lists().efct) {
      // An effect stays for several updates, ef_slash01 for 8, so a blow is counted only by the
      // effect's first frame.
      if (effect->class_name() == effect_class && effect->current_frame() == 1) ++blows;
    }
  };
  for (int update = 0; update < updates; ++update) {
    // The paused frames and the one of resuming come on top of `updates`, so every run has the
    // same number of live updates to land its blows in.
    if (update == pause.after) {
      game.stage.deactivate();
      for (int frame = 0; frame < pause.frames; ++frame) tick();
      game.stage.activate();
      tick();
    }
    tick();
  }
  return blows;
}

// Interrupts the fight at each of 22 updates, once by leaving and returning between two frames and
// once with four frames away, in a new battle each time. One blade lands 3 blows for 300. With the
// second there are 4, for 100 + 200 + 200 + 300 = 800. A blow lost or repeated around the pause
// would change the count or the damage.
TEST(RealBattle, TheMechsBlowsLandOnceWhereverAPauseFalls) {
  const struct {
    int second_blade, blows, damage;
  } cases[] = {{pwep_none, 3, 3 * 100}, {pwep_bld02, 4, 100 + 200 + 200 + 300}};
  constexpr int updates = 22;
  for (const auto& each : cases) {
    for (int after = 0; after < updates; ++after) {
      for (const int frames : {0, 4}) {
        SCOPED_TRACE(testing::Message() << frames << " frames after update " << after);
        RealBattle game({.wep1 = pwep_bld01, .wep2 = each.second_blade});
        const Enemy& boss = game.duel("enb01_cyclops");
        EXPECT_EQ(fight(game, boss, "hit_area", "ef_slash01", updates, {after, frames}),
                  each.blows);
        EXPECT_EQ(boss.life_max - boss.life, each.damage);
      }
    }
  }
}

// The reverse of the test above: the mech is held in the boss's bld_area, and the blows are
// counted by ef_smash01. The motions last 32 + 36 + 19 + 32 = 119 updates, which with two kinds of
// pause makes 238 battles.
TEST(RealBattle, TheBossesBlowsLandOnceWhereverAPauseFalls) {
  const struct {
    const char* boss;
    int motion, updates, blows;
  } cases[] = {
      {"enb02_rex", mt_atkblade02, 32, 2},  // On two clocks in a row.
      {"enb02_rex", mt_atkblade03, 36, 3},
      {"enb02_rex", mt_dashF01, 19, 1},
      {"enb03_wasp", mt_exatk01, 32, 1},
  };
  for (const auto& each : cases) {
    for (int after = 0; after < each.updates; ++after) {
      for (const int frames : {0, 4}) {
        SCOPED_TRACE(testing::Message() << each.boss << " in motion " << each.motion << ", "
                                        << frames << " frames after update " << after);
        RealBattle game({});
        game.random.always = 0.999;
        const Enemy& boss = game.duel(each.boss);
        // Starts the attack at once, without waiting for the boss to choose it. This follows
        // duel(), whose three ticks would otherwise use up part of the motion.
        boss.body().goto_and_stop(each.motion);
        EXPECT_EQ(fight(game, boss, "bld_area", "ef_smash01", each.updates, {after, frames}),
                  each.blows);
      }
    }
  }
}

TEST(RealBattle, ThePauseMenuHoldsEverythingAndRetiringLeadsToTheResult) {
  RealBattle game({.mission = 3, .wep1 = pwep_mg01});
  // Waits for a shot in flight, so that the scenes compared below hold something that moves in
  // every update.
  ASSERT_GT(game.tick_until([&] { return !game.lists().p_shots.empty(); }), 0);
  game.tap(game.hud("ui_pause_menu.btn_pause"));
  const std::vector<Point> scene = game.scene();
  const int time_left = game.global.mission_time_now;
  game.tick(100);
  game.press_button("ui_pause_menu.btn_resume");
  game.tick();
  EXPECT_EQ(game.scene(), scene);
  game.tick();
  EXPECT_NE(game.scene(), scene);
  // More than a hundred frames have passed since the menu opened, but the clock is charged only
  // for the one that ran.
  EXPECT_EQ(game.global.mission_time_now, time_left - 1);

  for (const std::string button : {"btn_pause", "btn_return", "retire_decision.btn_yes"}) {
    game.press_button("ui_pause_menu." + button);
  }
  EXPECT_TRUE(game.reaches_result());
  EXPECT_EQ(game.global.mission_clear_flg, Outcome::failed);
  EXPECT_EQ(game.sound.music(), "");
}

// The player leaves just before the battle begins: after the start window's yes, or after the
// result screen has ended with a retry.
TEST(RealBattle, OneThatBeginsWhileThePlayerIsAwayWaitsForTheirReturn) {
  for (const bool retried : {false, true}) {
    SCOPED_TRACE(retried ? "retried" : "started in the hangar");
    // A plain TestGame, because the constructor of RealBattle would already have begun a battle.
    TestGame game;
    if (retried) {
      game.enter_battle(1);
      game.global.mission_clear_flg = Outcome::failed;
      game.global.battle_end = true;
      ASSERT_GE(game.tick_until([&] { return game.step() == seq_result; }), 0);
      game.global.retry_flg = true;
      game.sequence().advance_sequence();
    } else {
      game.enter_hangar();
      ASSERT_TRUE(HangarDriver(game).start_mission(1));
    }
    // The stage goes inactive before the battle exists, so a battle that merely waited to be told
    // of the change would start running with nobody there.
    game.stage.deactivate();
    ASSERT_GT(game.tick_until([&] { return game.step() == seq_battle; }), 0);
    const auto& manager = game.screen().as<root_main1>();
    game.tick(300);
    const int full_time = missions[1].mission_timelimit * frames_per_second;
    EXPECT_EQ(game.global.mission_time_now, full_time);
    EXPECT_EQ(game.global.game_pause, Pause::paused);
    EXPECT_TRUE(manager.lists().enemy.empty());

    game.stage.activate();
    game.tick(2);
    EXPECT_EQ(game.global.game_pause, Pause::running);
    EXPECT_GT(game.tick_until([&] { return !manager.lists().enemy.empty(); }), 0);
    EXPECT_LT(game.global.mission_time_now, full_time);
  }
}

TEST(RealBattle, TheMechDiesInSlowMotionAndThenLiesStillForTwoSeconds) {
  RealBattle game({});
  game.destroy_mech();
  game.tick_until([&] { return game.global.game_slow == Slow::on; });
  const int time_left = game.global.mission_time_now;
  // The clock drops once in three updates of slow motion. If it has lost 19 by the end, the check
  // below expects 3 * (19 + 1) = 60 frames.
  const int frames = game.tick_until([&] { return game.global.game_slow == Slow::ended; });
  EXPECT_GT(frames, 30);
  // The last of those updates fails the mission, which stops the clock.
  EXPECT_EQ(frames, 3 * (time_left - game.global.mission_time_now + 1));
  EXPECT_EQ(game.mech().motion(), mt_dead03);
  EXPECT_EQ(game.tick_until([&] { return game.global.battle_end; }), 61);
  EXPECT_TRUE(game.reaches_result());
  EXPECT_EQ(game.global.mission_clear_flg, Outcome::failed);
}

TEST(RealBattle, AVideoBuysOneContinueInEachBattle) {
  RealBattle game({.ads = true});
  game.destroy_mech();
  game.press_button("ui_continue.btn_yes");
  game.tick();
  ASSERT_TRUE(game.ads.video_showing);
  game.stage.deactivate();
  // The reward arrives while the stage is still inactive, and must count once the player is back.
  game.ads.end_video(true);
  game.stage.activate();
  game.tick(30);
  EXPECT_EQ(game.global.game_pause, Pause::running);
  EXPECT_EQ(game.global.p_life, game.global.p_life_max);
  EXPECT_FALSE(game.global.danger_flg);
  // Restoring life is not enough: the mech must also have left the motions of dying.
  EXPECT_LT(game.mech().motion(), mt_dead01);

  game.destroy_mech();
  // The continue of this battle is used up, so the window stays shut and the defeat leads straight
  // to the result.
  EXPECT_EQ(game.hud("ui_continue").current_frame(), window_frame::closed);
  ASSERT_TRUE(game.reaches_result());

  game.tick(60);
  game.tap(game.screen());
  for (const char* button : {"main.btn_retry", "ui_retry.btn_yes"}) {
    game.tick(60);
    game.tap(game.screen().child(button));
  }
  ASSERT_GT(game.tick_until([&] { return game.step() == seq_battle; }), 0);
  game.tick(3);
  game.destroy_mech();
  game.press_button("ui_continue.btn_no");
  EXPECT_EQ(game.global.p_life, 0);  // The last battle's video pays for nothing.
  EXPECT_TRUE(game.reaches_result());
  EXPECT_EQ(game.global.mission_clear_flg, Outcome::failed);
}

TEST(RealBattle, WhoeverStandsFeelsTheGroundInEveryFrame) {
  for (const char* kind : {"en01_gunner00", "en04_tank01", "enb01_cyclops", "enb02_rex"}) {
    RealBattle game({.mission = 8});
    Enemy& enemy = game.duel(kind);
    int standing_frames = 0;
    for (int frame = 0; frame < 300; ++frame) {
      game.tick();
      for (Character* each : std::array<Character*, 2>{&game.mech(), &enemy}) {
        if (each->y != ground || each->mov_y != 0) continue;
        // The tick has already settled both figures. Testing them against the ground once more
        // must neither turn standing into a jump nor shift them.
        bg_hit_main(*each, game.lists());
        ASSERT_FALSE(each->jump_flg) << each->class_name();
        ASSERT_EQ(each->y, ground) << each->class_name();
        if (each == &enemy) ++standing_frames;
      }
    }
    // Without this, an enemy that never stood on the ground would pass unexamined.
    EXPECT_GT(standing_frames, 10) << kind;
  }
}

}  // namespace
}  // namespace sortie
