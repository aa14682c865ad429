#include <gmock/gmock.h>

#include <array>
#include <map>
#include <set>

#include "enemies/range.h"
#include "enemies/weapon.h"

namespace sortie {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Pair;
using testing::SizeIs;

// Plays the motion to its end. Returns the updates, from 1, after which `seen` held.
std::vector<int> updates_with(Range& range, const std::function<bool()>& seen) {
  std::vector<int> updates;
  const int motion = range.enemy().motion();
  for (int update = 1; range.enemy().motion() == motion && update < 200; ++update) {
    if (seen()) updates.push_back(update);
    range.tick();
  }
  return updates;
}

int wind_up(Range& range) {
  int updates = 0;
  while (std::exchange(range.global.ui_warning_flg, Warning::none) != Warning::none) {
    ++updates;
    range.tick();
  }
  return updates;
}

EnemyWeapon& second_gun(const Enemy& boss) {
  return boss.body().child<EnemyWeapon>("weparm2.main");
}

enum class PauseBy { leaving_the_app, the_button };

// Plays on until `done`, with one pause of ten frames whose last update before it is the boss's
// `last_before` (none for 0). Tells `each_frame` after every frame how many updates have run.
// Returns the boss's updates.
int play_pausing(
    Range& range, PauseBy by, int last_before, const std::function<bool()>& done,
    const std::function<void(int)>& each_frame = [](int) {}) {
  int updates = 0;
  const auto tick = [&] {
    if (range.global.game_pause == Pause::running) ++updates;
    range.tick();
    each_frame(updates);
  };
  const auto tap = [&](const std::string& button) {
    range.game.press(range.battle().child("ui_main.ui_pause_menu." + button).bounds().center());
    tick();
    range.game.release();
    tick();
  };
  const auto pause = [&] {
    if (by == PauseBy::the_button) tap("btn_pause");
    if (by == PauseBy::leaving_the_app) range.game.stage.deactivate();
    for (int frame = 0; frame < 10; ++frame) tick();
    if (by == PauseBy::the_button) tap("btn_resume");
    if (by == PauseBy::leaving_the_app) range.game.stage.activate();
    tick();
  };
  // The tap is seen in the frame of its release, whose update still runs.
  const int pause_after = by == PauseBy::the_button ? last_before - 2 : last_before;
  bool paused = last_before == 0;
  while (!done()) {
    if (!paused && updates == pause_after) {
      paused = true;
      pause();
    } else {
      tick();
    }
  }
  return updates;
}

TEST(Boss, EachDecisionStartsItsMotion) {
  constexpr int none = 1;  // It stays in its entry pose.
  const struct {
    std::string_view boss;
    double distance;
    std::vector<int> motions;
  } cases[] = {
      {"enb01_cyclops",
       600,
       {none, mt_jump01, mt_exatk01, mt_walkF01, mt_dashF01, mt_dashB01, none, mt_walkB01,
        mt_walkF01, mt_dashF01, mt_dashB01}},
      {"enb02_rex",
       600,
       {none, mt_jump01, mt_atkblade01, mt_walkF01, mt_dashF01, mt_dashB01, mt_atkblade02,
        mt_walkB01, mt_atkblade03, mt_exatk01}},
      {"enb03_wasp",
       450,
       {none, mt_walkF01, mt_dashB01, mt_walkF01, mt_walkF01, mt_atkblade01, mt_atkblade02, none,
        none, mt_exatk01}},
  };
  for (const auto& each : cases) {
    const int count = static_cast<int>(each.motions.size());
    std::vector<int> motions;
    for (int code = 0; code < count; ++code) {
      Range range;
      const Enemy& boss = range.spawn(each.boss, {each.distance, ground});
      range.game.random.always = (code + 0.5) / count;
      // The first decision comes within 22 updates. Until then the mech keeps its distance.
      for (int update = 0; update < 22 && boss.motion() == none; ++update) {
        range.mech().x = boss.x - each.distance;
        range.tick();
      }
      motions.push_back(boss.motion());
    }
    EXPECT_EQ(motions, each.motions) << each.boss;
  }
}

// The convulsions of a boss's death return to an earlier frame. A pause that falls just as they
// return must not cost the boss that frame, nor the blast on it, whether the app is left between
// two frames or the button pauses the battle after an update.
TEST(Boss, APauseSwallowsNoConvulsionOfItsDeath) {
  const struct {
    std::string_view boss;
    int updates;
    int big_blasts;
  } cases[] = {{"enb01_cyclops", 110, 1}, {"enb02_rex", 110, 1}, {"enb03_wasp", 125, 16}};
  for (const auto& each : cases) {
    for (const PauseBy by : {PauseBy::leaving_the_app, PauseBy::the_button}) {
      const auto die = [&](int last_before) {
        Range range;
        Enemy& boss = range.spawn(each.boss, {600, ground});
        range.tick(3);
        boss.dmg = boss.life;
        const int updates = play_pausing(range, by, last_before, [&] { return boss.remove_flg; });
        return std::tuple(updates, range.count("ef_bom01"), range.count("ef_bom03"));
      };
      EXPECT_EQ(die(0), std::tuple(each.updates, 23, each.big_blasts)) << each.boss;
      for (int last_before = 26; last_before <= 36; ++last_before) {
        EXPECT_EQ(die(last_before), die(0)) << each.boss << ", paused after " << last_before
                                            << (by == PauseBy::the_button ? " by the button" : "");
      }
    }
  }
}

// Returns after the barrage's first update, with all four weapons idle.
bool start_barrage(Range& range) {
  range.spawn("enb01_cyclops", {900, ground});
  // Keep it waiting out of sight, so that no ordinary request starts a weapon during the wind-up.
  // It only stands still there if it last saw the mech at its own x.
  range.mech().x = 900;
  range.tick();
  range.mech().x = -1000;
  range.tick(19);
  range.mech().x = 0;
  return range.decide(2, 11, mt_exatk01);
}

TEST(Cyclops, TheBarrageEmptiesAllFourWeapons) {
  Range range;
  ASSERT_TRUE(start_barrage(range));
  EXPECT_EQ(wind_up(range), 24);
  EXPECT_EQ(range.updates_in(mt_exatk01), 90);
  EXPECT_EQ(range.updates_in(mt_exatk01end), 9);
  EXPECT_EQ(range.count("shot_mg01"), 2 * 18);
  EXPECT_EQ(range.count("shot_msl02"), 2 * 8);
}

// What the four weapons of a barrage fire, the arm guns and then the pods: the angle of each shot,
// by the volley of its weapon (from 1) and the frame of the weapon's clip that fired it.
struct Barrage {
  int updates = 0;
  std::array<std::map<std::pair<int, int>, double>, 4> shots;
};

// Plays a barrage until the cyclops rests again, with a pause after the barrage's update `after`
// (none for 0).
Barrage play_barrage(PauseBy by, int after) {
  Range range;
  EXPECT_TRUE(start_barrage(range));
  const Enemy& cyclops = range.enemy();
  const std::array<const EnemyWeapon*, 4> weapons = {
      &cyclops.body().child<EnemyWeapon>("weparm1.main"),
      &cyclops.body().child<EnemyWeapon>("weparm2.main"),
      &cyclops.body().child<EnemyWeapon>("mslpod1.main"),
      &cyclops.body().child<EnemyWeapon>("mslpod2.main")};
  std::array<int, 4> volley = {};
  std::array<bool, 4> busy = {};
  Barrage barrage;
  size_t noted = range.births.size();
  const auto watch = [&](int updates) {
    // start_barrage() has run its first update.
    if (barrage.updates == 0 && cyclops.motion() != mt_exatk01) barrage.updates = 1 + updates;
    for (size_t i = 0; i < weapons.size(); ++i) {
      if (weapons[i]->in_cycle() && !busy[i]) ++volley[i];
      busy[i] = weapons[i]->in_cycle();
    }
    // A shot leaves from where its weapon was last told to fire from, and the clip still shows the
    // frame whose script fired it.
    for (; noted < range.births.size(); ++noted) {
      for (size_t i = 0; i < weapons.size(); ++i) {
        if (range.births[noted].at != Point{weapons[i]->shot_x, weapons[i]->shot_y}) continue;
        barrage.shots[i][{volley[i], weapons[i]->current_frame()}] = range.births[noted].angle;
      }
    }
  };
  play_pausing(
      range, by, std::max(after - 1, 0), [&] { return cyclops.motion() == mt_idle01; }, watch);
  return barrage;
}

// A shot by the volley of its weapon and its place in that volley, both from 1.
using Shot = std::pair<int, int>;

// The shots of `whole` that `paused` lacks, for each weapon.
std::array<std::vector<Shot>, 4> lost_shots(const Barrage& whole, const Barrage& paused) {
  std::array<std::vector<Shot>, 4> lost;
  for (size_t i = 0; i < lost.size(); ++i) {
    std::set<int> frames;  // That fire, in every volley.
    for (const auto& [shot, angle] : whole.shots[i]) frames.insert(shot.second);
    for (const auto& [shot, angle] : whole.shots[i]) {
      const auto [volley, frame] = shot;
      const int place = 1 + static_cast<int>(std::distance(frames.begin(), frames.find(frame)));
      if (!paused.shots[i].contains(shot)) lost[i].push_back({volley, place});
    }
  }
  return lost;
}

// The barrage rocks on two frames and counts its updates there. A pause anywhere in it, or in its
// end, neither lengthens nor shortens it: 24 updates of wind-up and 91 of requests, in which each
// arm gun fires 18 bullets in three volleys and each pod 8 missiles, one a volley. But the battle
// refuses a shot whose frame's script runs while it is paused. Leaving the app after an update
// costs the shot of the next frame, which the clips enter before their boss hears of the pause and
// stops them. The pause button is seen after the boss's update and before the frame's scripts, so
// it costs the shot of that frame, or else that of the next. A lost shot still turns its gun by its
// spread, so every shot that leaves keeps its angle; none is kept back to leave later.
TEST(Cyclops, APauseCostsTheBarrageTheShotsThatFallInItAndNoUpdate) {
  constexpr int length = 24 + 91, rests_in = length + 10;
  using enum PauseBy;
  const Barrage whole = play_barrage(leaving_the_app, 0);
  ASSERT_EQ(whole.updates, length);
  ASSERT_THAT(whole.shots, ElementsAre(SizeIs(18), SizeIs(18), SizeIs(8), SizeIs(8)));

  // Where a pause costs which shots. The guns fire every third frame, six times a volley, and the
  // pods once a volley; each pause costs the shot of one frame of the barrage at most.
  // clang-format off
  const struct {
    std::vector<Shot> bullets;   // Of each arm gun: volley, shot.
    std::vector<Shot> missiles;  // Of each pod.
    int left_after;              // The barrage's update after which the app is left,
    std::vector<int> button_after;  // or the pause button is seen.
  } costs[] = {
      {{},       {{1, 1}}, 26,  {26, 27}},
      {{{1, 1}}, {{2, 1}}, 38,  {38, 39}},
      {{{1, 2}}, {},       41,  {41, 42}},
      {{{1, 3}}, {},       44,  {44, 45}},
      {{{1, 4}}, {},       47,  {47, 48}},
      {{{1, 5}}, {{3, 1}}, 50,  {50, 51}},
      {{{1, 6}}, {},       53,  {53, 54}},
      {{},       {{4, 1}}, 62,  {62, 63}},
      {{{2, 1}}, {},       71,  {71, 72}},
      {{{2, 2}}, {{5, 1}}, 74,  {74, 75}},
      {{{2, 3}}, {},       77,  {77, 78}},
      {{{2, 4}}, {},       80,  {80, 81}},
      {{{2, 5}}, {},       83,  {83, 84}},
      {{{2, 6}}, {{6, 1}}, 86,  {86, 87}},
      {{},       {{7, 1}}, 98,  {98, 99}},
      {{{3, 1}}, {},       104, {104, 105}},
      {{{3, 2}}, {},       107, {107, 108}},
      {{{3, 3}}, {{8, 1}}, 110, {110, 111}},
      {{{3, 4}}, {},       113, {113, 114}},
      {{{3, 5}}, {},       116, {116, 117}},  // In the barrage's end.
      {{{3, 6}}, {},       119, {119, 120}},
  };
  // clang-format on
  for (const PauseBy by : {leaving_the_app, the_button}) {
    // The button is seen two updates after its press, so it can't pause the first two.
    for (int after = by == the_button ? 3 : 1; after < rests_in; ++after) {
      SCOPED_TRACE(testing::Message() << "paused after update " << after
                                      << (by == the_button ? " by the button" : ""));
      std::vector<Shot> bullets, missiles;
      for (const auto& cost : costs) {
        const bool here = by == leaving_the_app ? cost.left_after == after
                                                : std::ranges::count(cost.button_after, after) > 0;
        if (here) std::tie(bullets, missiles) = std::tie(cost.bullets, cost.missiles);
      }
      const Barrage paused = play_barrage(by, after);
      EXPECT_EQ(paused.updates, length);
      EXPECT_THAT(lost_shots(whole, paused), ElementsAre(bullets, bullets, missiles, missiles));
      // Every shot that leaves is one of the unpaused barrage's, on its frame and at its angle.
      for (size_t i = 0; i < whole.shots.size(); ++i) {
        for (const auto& [shot, angle] : paused.shots[i]) {
          EXPECT_THAT(whole.shots[i], Contains(Pair(shot, angle)));
        }
      }
    }
  }
}

TEST(Cyclops, TurnsUnarmedAndThenTravelsOnBackwards) {
  Range range;
  const Enemy& cyclops = range.spawn("enb01_cyclops", {-600, ground});
  ASSERT_TRUE(range.decide(3, 11, mt_turn01));
  EXPECT_EQ(cyclops.body().child("mslpod1").alpha, 0);
  EXPECT_EQ(cyclops.body().scaleX, 1);
  EXPECT_EQ(range.updates_in(mt_turn01), 9);
  EXPECT_EQ(cyclops.x, -620);
  EXPECT_EQ(cyclops.body().scaleX, -1);
  range.tick(10);
  EXPECT_EQ(cyclops.motion(), mt_walkB01);
  EXPECT_EQ(cyclops.mov_x, -20);
  EXPECT_EQ(cyclops.body().child("mslpod1").alpha, 1);
}

TEST(Cyclops, DashesBlindlyAheadOutOfSight) {
  Range range;
  range.mech().x = 2000;
  const Enemy& cyclops = range.spawn("enb01_cyclops", {500, ground});
  range.tick(25);
  EXPECT_EQ(cyclops.motion(), mt_dashF01);
  EXPECT_EQ(cyclops.mov_x, -40);
}

TEST(Cyclops, AGunParkedWhileLockedHoldsOffDecisionsUntilTheNextRequest) {
  Range range;
  const Enemy& cyclops = range.spawn("enb01_cyclops", {600, ground});
  cyclops.body().goto_and_stop(mt_idle01);
  range.tick_until([&] { return second_gun(cyclops).rot_lock; });
  range.mech().x = 1200;
  range.tick(10);
  EXPECT_TRUE(second_gun(cyclops).idle());
  EXPECT_TRUE(second_gun(cyclops).rot_lock);
  ASSERT_TRUE(range.decide(1, 11, mt_jump01));
  EXPECT_GT(range.update, 64);
}

TEST(Boss, AGunThatIsDeadOnStaysThereButFiresAStepLow) {
  for (const auto& [facing, angle] : {std::pair(1.0, -3.0), std::pair(-1.0, -177.0)}) {
    Range range;
    range.mech().y = ground - 160 + 30;
    const Enemy& boss = range.spawn("enb01_cyclops", {600 * facing, ground});
    boss.body().scaleX = facing;
    range.tick(5);
    EXPECT_NEAR(second_gun(boss).shot_rot, angle, 1e-9);
    EXPECT_NEAR(second_gun(boss).rotation, 0, 1e-9);
  }
}

TEST(Boss, ABladeReachesItFromTheGroundOnEitherSide) {
  for (const std::string_view name : {"enb01_cyclops", "enb02_rex", "enb03_wasp"}) {
    for (const double side : {-1, 1}) {
      SCOPED_TRACE(testing::Message() << name << " " << side);
      Range range(Range::real_mech, [](Progress& progress) { progress.wep2_id = pwep_bld01; });
      Enemy& boss = range.spawn(name, {400 * side, ground});
      const auto cut_while_closing_in = [&] {
        boss.move_to({(400 - 10 * range.update) * side, ground});
        return boss.life < boss.life_max;
      };
      EXPECT_GT(range.tick_until(cut_while_closing_in, 40), 0);
      EXPECT_EQ(boss.life, boss.life_max - 100);
    }
  }
}

TEST(Rex, ItsBoxesGoRoundWithItsSomersault) {
  Range range;
  const Enemy& rex = range.spawn("enb02_rex", {1200, ground});
  ASSERT_TRUE(range.decide(6, 10, mt_atkblade02));
  EXPECT_LT(rex.body_box("weak_area").center().x, rex.x);
  range.tick(27);
  EXPECT_GT(rex.body_box("weak_area").center().x, rex.x);
  EXPECT_LT(rex.body_box().bottom, rex.y - 100);
}

TEST(Boss, MeleeStrikesOnItsClocksAndThrowsTheMechAhead) {
  const struct {
    std::string_view boss;
    int code, motion;
    double distance;
    std::vector<int> hits;
    double damage, push;
    int length;
  } cases[] = {
      {"enb02_rex", 2, mt_atkblade01, 300, {16}, 100, -20, 35},
      {"enb02_rex", 6, mt_atkblade02, 550, {28, 29}, 100, -20, 40},
      {"enb02_rex", 8, mt_atkblade03, 350, {20, 27, 34}, 50, -5, 45},
      {"enb02_rex", 4, mt_dashF01, 1000, {17, 27}, 50, -5, 30},
      {"enb03_wasp", 5, mt_atkblade01, 450, {23, 24}, 50, -10, 40},
      {"enb03_wasp", 6, mt_atkblade02, 450, {24, 25, 37, 38}, 50, -10, 50},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.boss << " " << each.motion);
    Range range;
    Enemy& boss = range.spawn(each.boss, {each.distance, ground});
    ASSERT_TRUE(range.decide(each.code, 10, each.motion));
    boss.move_to({each.distance, ground});
    const int start = range.update;
    EXPECT_EQ(updates_with(range, [&] { return boss.atk_blade_dmg == each.damage; }), each.hits);
    EXPECT_NEAR(range.update - start + 1, each.length, each.motion == mt_dashF01 ? 1 : 0);
    EXPECT_GT(range.count("ef_smash01"), 0) << "the blade never reached the mech";
    EXPECT_EQ(range.mech().mov_x_ex, each.push);
  }
}

TEST(Rex, TheBreathSweepsTheGroundAndTheArmsFollowItAtOnce) {
  Range range;
  const Enemy& rex = range.spawn("enb02_rex", {800, ground});
  ASSERT_TRUE(range.decide(9, 10, mt_exatk01));
  EXPECT_EQ(wind_up(range), 24);
  EXPECT_EQ(range.updates_in(mt_exatk01), 120 - 25);
  EXPECT_EQ(range.count("shot_beamL01"), 66);
  EXPECT_EQ(range.count("ef_fire_beamL01"), 33);
  EXPECT_EQ(range.count("shot_plsm01"), 0);
  EXPECT_TRUE(second_gun(rex).in_cycle());
  EXPECT_GT(range.mech_damage, 0);
  EXPECT_LT(range.mech_damage, 300) << "the beam must pass over a mech, not rest on it";
}

TEST(Rex, TheBeamLeavesNoGapForTheMechAtAnyAngleOfItsSweep) {
  Range range;
  range.spawn("enb02_rex", {1200, ground});
  ASSERT_TRUE(range.decide(9, 10, mt_exatk01));
  range.tick(29);
  const Projectile& first = *range.battle().lists().e_shots.at(0);
  const double step = first.spd;
  const Rect beam = first.hit_box(), mech = range.mech().body_box();
  range.updates_in(mt_exatk01);
  for (const Range::Birth& shot : range.born("shot_beamL01")) {
    EXPECT_GE(beam.width() + mech.width(), step * std::abs(std::cos(to_radians(shot.angle))));
    EXPECT_GE(beam.height() + mech.height(), step * std::abs(std::sin(to_radians(shot.angle))));
  }
}

TEST(Rex, DyingEndsTheBreath) {
  Range range;
  Enemy& rex = range.spawn("enb02_rex", {800, ground});
  ASSERT_TRUE(range.decide(9, 10, mt_exatk01));
  range.tick(38);
  rex.dmg = rex.life;
  range.tick(50);
  EXPECT_EQ(range.count("shot_beamL01"), 10);
}

TEST(Rex, FlipsAtOnceWhenItWalksPastTheMech) {
  Range range;
  const Enemy& rex = range.spawn("enb02_rex", {300, ground});
  ASSERT_TRUE(range.decide(3, 10, mt_walkF01));
  range.updates_in(mt_walkF01);
  EXPECT_EQ(rex.body().scaleX, -1);
  EXPECT_EQ(range.updates_in(mt_turn01), 14);
}

TEST(Rex, OutOfSightItChargesAtWhereItLastSawTheMech) {
  Range range;
  const Enemy& rex = range.spawn("enb02_rex", {1900, ground});
  range.mech().x = 1000;
  range.tick();
  range.mech().x = -1300;
  ASSERT_TRUE(range.decide(5, 10, mt_dashF01));
  range.updates_in(mt_dashF01);
  EXPECT_EQ(rex.motion(), mt_dbreakF01);
  EXPECT_NEAR(rex.x, 1000 + 200 - 60, 20);
}

TEST(Wasp, StabsOnlyWithinReach) {
  Range range;
  range.spawn("enb03_wasp", {1500, ground});
  EXPECT_TRUE(range.decide(5, 10, mt_walkF01));
}

TEST(Wasp, BacksOffAndThenRushesThroughTheMech) {
  Range range;
  const Enemy& wasp = range.spawn("enb03_wasp", {900, ground});
  ASSERT_TRUE(range.decide(9, 10, mt_exatk01));
  EXPECT_EQ(wind_up(range), 29);
  EXPECT_EQ(wasp.atk_blade_dmg, 50);
  EXPECT_EQ(wasp.atk_mov_x, 11);  // It is still drifting backwards.
  EXPECT_EQ(wasp.tgted_y, -240);

  range.tick(30);
  EXPECT_EQ(wasp.mov_x, -80);
  range.updates_in(mt_exatk01);
  EXPECT_NEAR(wasp.x, -300 - 200, 40);
  EXPECT_EQ(range.updates_in(mt_exatk01end), 14);
  EXPECT_EQ(wasp.tgted_y, -443);
  EXPECT_EQ(range.count("shot_ecn01"), 0);
}

// Its one blow falls as the wind-up ends, by when it is far away unless a wall has held it.
TEST(Wasp, TheChargeHurtsOnlyAMechThatHasCorneredIt) {
  for (const auto& [start, hits] : {std::pair(400.0, 0), std::pair(2100.0, 1)}) {
    SCOPED_TRACE(start);
    Range range(Range::real_mech);
    range.mech().x = start - 250;
    Enemy& wasp = range.spawn("enb03_wasp", {start, ground});
    ASSERT_TRUE(range.decide(9, 10, mt_exatk01));
    range.updates_in(mt_exatk01);
    EXPECT_EQ(range.count("ef_smash01"), hits);
    EXPECT_LT(wasp.x, range.mech().x - 300);
    EXPECT_LT(wasp.life, wasp.life_max);
  }
}

TEST(Wasp, ItsWingsStandStillInAPause) {
  Range range;
  const Enemy& wasp = range.spawn("enb03_wasp", {900, ground});
  const Clip& wings = wasp.motion_clip().child("wings");
  range.global.game_pause = Pause::paused;
  range.tick();
  const int held = wings.current_frame();
  range.pause_for(2);
  EXPECT_EQ(wings.current_frame(), held);
  range.tick();
  EXPECT_NE(wings.current_frame(), held);
}

TEST(Wasp, GivesUpARushAtAMechThatIsBehindIt) {
  Range range;
  const Enemy& wasp = range.spawn("enb03_wasp", {-1000, ground});
  range.mech().x = 900;
  ASSERT_TRUE(range.decide(9, 10, mt_exatk01));
  EXPECT_THAT(updates_with(range, [&] { return wasp.mov_x == -80; }), ElementsAre(30));
  EXPECT_EQ(wasp.mov_x, -80);
}

}  // namespace
}  // namespace sortie
