/*
 * Runs the HUD frame by frame on a bench and reads back what it shows and what it writes into the
 * shared game record. A typical test sets fields of game.global, ticks a known number of frames
 * and compares clip frames, texts, alphas or boxes found by dotted paths. Waits return the frames
 * they took, or -1 if the awaited state never came, so an exact count also checks the timing.
 * Three of the see-through tests play the last mission with an Autopilot instead and inspect the
 * running battle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hud_bench.h"
#include "platform/art_search.h"
#include "platform/draw_list.h"
#include "support/autopilot.h"
#include "support/drawn_quads.h"
#include "support/shown_art.h"

namespace sortie {
namespace {

// The limit is 150 seconds of 30 frames. After 31 frames 4500 - 31 = 4469 are left, which makes
// 148 whole seconds and 29 frames, and the fraction shows twice those frames, 58.
TEST(HudClock, CountsRunningFramesUntilTheMissionIsDecided) {
  HudBench game;
  game.tick(31);
  EXPECT_EQ(game.text("ui_timer.nums_timer_sec"), "148");
  EXPECT_EQ(game.text("ui_timer.nums_timer_dec"), "58");

  // Neither ten frames on a deactivated stage nor ten after the outcome is set may count, so the
  // time taken and the time left must both still speak of 31 frames.
  game.stage.deactivate();
  game.tick(10);
  game.stage.activate();
  game.global.mission_clear_flg = Outcome::cleared;
  game.tick(10);
  EXPECT_EQ(game.global.result_cleartime, 31);
  EXPECT_EQ(game.global.mission_time_now, 150 * 30 - 31);
}

TEST(HudClock, TurnsRedAndTimesOutEvenBehindThePauseMenu) {
  HudBench game;
  // 931 frames go to 930 and then to 929. The first two still make 31 whole seconds and only 929
  // falls to 30, so the clock turns red on the second update.
  game.global.mission_time_now = 31 * 30 + 1;
  EXPECT_EQ(game.wait_for("ui_timer", 2), 2);

  game.global.mission_time_now = 1;
  game.tick();
  EXPECT_EQ(game.global.mission_clear_flg, Outcome::failed);
  EXPECT_EQ(game.frame_of("ui_missioncall"), 5);
  game.tap("ui_pause_menu.btn_pause");
  // The failure starts a count that the pause menu does not hold. The 1 is the tick above, the 2
  // are the frames spent in the tap, and the rest are waited for here.
  EXPECT_EQ(1 + 2 + game.tick_until([&] { return game.global.battle_end; }), 62);
}

TEST(HudChain, WaitsFourSecondsFromTheLastDamageAndThenFades) {
  HudBench game;
  game.global.destroy_cnt = 2;
  game.tick(100);
  EXPECT_EQ(game.global.temp_chainnow, 2);

  // The flag restarts the hold although 100 frames have already gone. Four seconds are 120 frames,
  // and the first frame of the fade, 6, shows on the one after.
  game.global.temp_chaintimereset = true;
  EXPECT_EQ(game.wait_for("ui_chain", 6), 121);
  game.global.temp_chaintimereset = true;  // Too late.
  EXPECT_EQ(game.tick_until([&] { return game.global.temp_chainnow == 0; }), 24);

  // The total of kills is now 3, yet the chain must show 1: those of a chain that has ended are
  // not counted again.
  ++game.global.destroy_cnt;
  game.tick();
  EXPECT_EQ(game.global.temp_chainnow, 1);
}

TEST(HudChain, AKillSavesAFadingChainButAPauseDoesNot) {
  HudBench game;
  game.global.destroy_cnt = 10;
  // The fade starts at frame 6 and ends the chain 24 frames later, so 29 is the last frame at
  // which a kill can save it. The ten kills are kept and the new one makes 11.
  game.wait_for("ui_chain", 29);
  ++game.global.destroy_cnt;
  game.tick();
  EXPECT_EQ(game.global.temp_chainnow, 11);

  game.wait_for("ui_chain", 20);
  game.stage.deactivate();
  game.tick(50);
  game.stage.activate();
  // Two running frames would bring the fade only from 20 to 22. The chain is gone all the same,
  // because the fade went on through the 50 frames of the pause.
  game.tick(2);
  EXPECT_EQ(game.global.temp_chainnow, 0);
}

TEST(HudChain, ShowsItsDigitsAndFactor) {
  // The factor is 1 plus a hundredth for each kill in the chain, so 25 kills give 1.25. Digits and
  // factor both stop at 999 kills: 1200 show as 999, with 1 + 9.99 = 10.99.
  const struct {
    int kills, layout, hundreds, tens, ones;
    const char* factor;
  } cases[] = {{0, 1, 0, 0, 0, "1"}, {25, 2, 0, 2, 5, "1.25"}, {1200, 3, 9, 9, 9, "10.99"}};
  for (const auto& each : cases) {
    HudBench game;
    game.global.destroy_cnt = each.kills;
    game.tick();
    EXPECT_EQ(game.frame_of("ui_chain.main"), each.layout);
    // Clip frames count from 1, so the digit 0 lies on frame 1 and the digit 9 on frame 10.
    EXPECT_EQ(game.frame_of("ui_chain.main.num100"), each.hundreds + 1);
    EXPECT_EQ(game.frame_of("ui_chain.main.num10"), each.tens + 1);
    EXPECT_EQ(game.frame_of("ui_chain.main.num1"), each.ones + 1);
    EXPECT_EQ(game.text("ui_chain.main.drop_bonus"), each.factor);
  }
}

TEST(HudVitals, ABrokenShieldProtectsAgainOnlyWhenFull) {
  HudBench game;
  EXPECT_EQ(game.global.p_shield_recov, armors[amr_01].armor_param_resld[0]);
  game.global.p_shield_recov = 2;
  game.global.p_shield = -20;
  // Ten frames at 2 each bring the shield from -20 to 0. It is no longer negative but counts as
  // broken until it is full, so the flag and the alerts must still be on.
  game.tick(10);
  EXPECT_TRUE(game.global.danger_flg);
  EXPECT_EQ(game.frame_of("ui_vital.life_barrier"), 10);
  EXPECT_GT(game.frame_of("ui_vital.ui_shielddown"), 1);
  EXPECT_GT(game.frame_of("ui_lifedanger"), 1);

  // Sixty frames to climb from -20 to 100, and one more to notice.
  EXPECT_EQ(10 + game.tick_until([&] { return !game.global.danger_flg; }), 61);
  // The shield must not climb past 100 in these frames, which also give the three clips time to
  // run back to their first frame.
  game.tick(30);
  EXPECT_EQ(game.global.p_shield, 100);
  for (const char* clip : {"ui_vital.life_barrier", "ui_vital.ui_shielddown", "ui_lifedanger"}) {
    EXPECT_EQ(game.frame_of(clip), 1) << clip;
  }
}

TEST(HudVitals, ThePilotsShieldStaysDownWithoutAnAlert) {
  // With this armour the shield does not recover. The danger flag is raised as usual, but the
  // shield-down clip must not start.
  HudBench game(amr_00);
  game.global.p_shield = 0;
  EXPECT_EQ(game.wait_for("ui_vital.ui_shielddown", 2), -1);
  EXPECT_TRUE(game.global.danger_flg);
  EXPECT_EQ(game.global.p_shield, 0);
}

TEST(HudVitals, GaugesTrailByOneFrameAndRoundHalvesUp) {
  HudBench game;
  // This update settles the gauges at their full values, so the 100 read after the next one is
  // still the old state, and the new life shows one update later.
  game.tick();
  game.global.p_life = 101;
  game.global.p_boost = -5;
  game.tick();
  EXPECT_EQ(game.frame_of("ui_vital.life_barrier.life"), 100);
  game.tick();
  EXPECT_EQ(game.frame_of("ui_vital.life_barrier.life"), 51);
  // A negative amount has no frame of its own, so the gauge stops at its first.
  EXPECT_EQ(game.frame_of("ui_vital.boost"), 1);
}

TEST(HudVitals, LimiterOffTakesFullRageAndATap) {
  HudBench game(amr_03);
  // One point short of full, the tap must do nothing. The second half adds that point and gives
  // the button ten frames to come in before it is tapped.
  game.global.p_rage = game.global.p_rage_max - 1;
  game.tap("ui_vital");
  EXPECT_FALSE(game.global.p_mode_limiteroff);

  ++game.global.p_rage;
  game.tick(10);
  EXPECT_EQ(game.frame_of("ui_vital.ui_btn_lmtoff"), 8);
  game.tap("ui_vital.ui_btn_lmtoff");
  EXPECT_TRUE(game.global.p_mode_limiteroff);
  // A positive count means that the button had left frame 1 and came back to it, so it withdraws
  // once it has been used.
  EXPECT_GT(game.wait_for("ui_vital.ui_btn_lmtoff", 1), 0);
}

TEST(HudArms, ReloadEmptiesOnlyWhatIsPartlySpentAndIconsSwitchArms) {
  HudBench game;
  game.global.wep1_id = pwep_mg01;
  game.global.wep1 = {.ammo_wep = 12, .maxammo_wep = 30};
  game.global.wep2_id = pwep_bld01;
  game.global.wep2 = {.ammo_wep = endless_ammo, .maxammo_wep = endless_ammo};
  // One tap serves both arms, but acts only on one with a finite magazine that is partly spent.
  // The first arm drops from 12 to 0 and shows its reload logo; the second must keep its endless
  // marker and show no number.
  game.tap("btn_reload");
  EXPECT_EQ(game.text("wepicons.icons_wep1.nums_ammo"), "0");
  EXPECT_EQ(game.frame_of("wepicons.icons_wep1.logo_reload"), 2);
  EXPECT_EQ(game.global.wep2.ammo_wep, endless_ammo);
  EXPECT_EQ(game.text("wepicons.icons_wep2.nums_ammo"), "");

  // With one magazine full and the other endless there is nothing to reload, so the button takes
  // its second look. The tapped icon turns off its own arm and leaves the other on.
  game.global.wep1.ammo_wep = 30;
  game.tap("wepicons.icons_wep2");
  EXPECT_EQ(game.frame_of("btn_reload"), 2);
  EXPECT_TRUE(game.global.wep1.wep_on);
  EXPECT_FALSE(game.global.wep2.wep_on);
}

TEST(HudArms, ButtonsAreLargeEnoughAndApartWithEveryWeapon) {
  HudBench game;
  // The arms' pictures differ in size, so the layout is measured again with each weapon in both
  // places.
  for (int weapon = 0; weapon < weapon_count; ++weapon) {
    game.global.wep1_id = game.global.wep2_id = weapon;
    game.tick();
    std::vector<Rect> boxes;
    for (const char* button : {"ui_vital", "wepicons.icons_wep1", "wepicons.icons_wep2",
                               "btn_reload", "ui_pause_menu"}) {
      const Rect box = game.hud.child(button).bounds();
      EXPECT_GE(std::min(box.width(), box.height()), 34) << button;
      // The list holds only the buttons already measured for this weapon, so each pair is compared
      // once and no button with itself.
      for (const Rect& other : boxes) EXPECT_FALSE(box.touches(other)) << button << " " << weapon;
      boxes.push_back(box);
    }
  }
}

TEST(HudTarget, GaugeAndArrowFollowTheLock) {
  HudBench game;
  // Id 0 is a valid lock; no_target is the value that means none.
  game.global.tgt_enemy_id = 0;
  game.global.tgt_vital_now = game.global.tgt_vital_max = 500;
  game.global.tgt_rot = -90;  // Straight below.
  game.global.tgt_dist = 0.5;
  game.tick(10);
  EXPECT_EQ(game.frame_of("tgt_vital"), 3);
  EXPECT_EQ(game.frame_of("tgt_vital.main.ui_tgt_life"), 101);
  const Rect arrow = game.hud.tgt_arrow.bounds();
  // The stage's y grows downwards, so an arrow that points straight below has its upper edge at
  // the radar's origin and its whole length of 14 under it.
  EXPECT_NEAR(arrow.top, game.hud.rader.y, 0.01);
  EXPECT_NEAR(arrow.height(), 14, 0.01);

  // Without a lock the gauge runs back to its first frame, while the arrow stays among the
  // children and is only made transparent.
  game.global.tgt_enemy_id = no_target;
  game.global.tgt_vital_now = 0;
  EXPECT_GT(game.wait_for("tgt_vital", 1), 0);
  EXPECT_EQ(game.hud.child("tgt_arrow.main").alpha, 0);
}

TEST(HudRadar, DotsStayParallelToTheEnemyListAndWithinTheEdge) {
  HudBench game;
  ui_radar& radar = game.hud.rader;
  // Dots are addressed by index in the order of their birth. Deleting index 1 must move the third
  // dot, the one of size 2, down to it; the scale checked at the end tells the two apart.
  for (const int size : {1, 1, 2}) radar.born_radar_point(0, 0, size);
  radar.delete_radar_point(1);
  // Distances are divided by 20 and then held within the edge. 200 and -2000 give 10 and -100,
  // which stops at -27; -3000 and 100 give -150, which stops at -47, and 5.
  radar.radar_script(0, 200, -2000);
  radar.radar_script(1, -3000, 100);
  // The radar has one child of its own besides the dots, so this also shows that the deleted dot
  // has left the display list.
  ASSERT_EQ(radar.children().size(), 1 + 2);
  EXPECT_EQ(radar.radar_points[0]->position(), (Point{10, -27}));
  EXPECT_EQ(radar.radar_points[1]->position(), (Point{-47, 5}));
  EXPECT_EQ(radar.radar_points[1]->scaleX, 2);
}

TEST(HudSeeThrough, APanelUnderAFighterFadesItsGlassButNotWhatItSays) {
  HudBench game;
  const auto alpha = [&](const char* part) {
    return static_cast<double>(game.hud.child(part).alpha);
  };

  const Rect face = game.hud.child("radar_face").bounds();
  // The fighter covers only a corner of 10 by 10 of the radar's face. That is enough to fade it,
  // while the dots, the arrow and the panels elsewhere must stay whole.
  game.fighters = {Rect::sized(face.right - 10, face.bottom - 10, 80, 80)};
  game.tick();
  EXPECT_GT(alpha("radar_face"), 0.5) << "It fades gradually.";
  game.tick(10);
  EXPECT_EQ(alpha("radar_face"), 0.5);
  for (const char* whole : {"rader", "tgt_arrow", "ui_vital.housing", "clock_tab"}) {
    EXPECT_EQ(alpha(whole), 1) << whole;
  }

  game.fighters = {stage_area};
  game.global.wep1_id = pwep_mg01;
  game.global.wep1 = {.ammo_wep = 12, .maxammo_wep = 30};
  // The fade goes in steps of 0.125, so four frames are just enough to get from 1 to 0.5.
  game.tick(4);
  for (const char* glass :
       {"ui_vital.housing", "ui_vital.well", "clock_tab", "clock_rule", "ui_chain.main.housing",
        "tgt_vital.main.housing", "wepicons.icons_wep1.housing", "wepicons.icons_wep2.housing"}) {
    EXPECT_EQ(alpha(glass), 0.5) << glass;
  }
  // A parent's alpha multiplies that of everything inside it, so these containers must stay at 1
  // for their texts to remain solid while the glass within them fades.
  for (const char* words : {"ui_vital", "ui_timer", "score_label", "nums_score", "ui_chain",
                            "tgt_vital", "wepicons", "btn_reload", "ui_pause_menu"}) {
    EXPECT_EQ(alpha(words), 1) << words;
  }
  // Over the art that now shows, each letter reads by the dark beneath it: its shadow and its rim.
  const Atlas atlas(IRON_SORTIE_ASSETS, game_library());
  DrawList list(game_library(), atlas);
  const std::array<std::uint8_t, 4> shadow = {5, 10, 20, 255};
  for (const char* words :
       {"score_label", "nums_score", "ui_timer.nums_timer_sec", "wepicons.icons_wep1.nums_ammo"}) {
    const Clip& field = game.hud.child(words);
    // The view is far larger than the stage, so no letter is left out for lying outside it.
    list.start(1, Rect::sized(-1e5, -1e5, 2e5, 2e5));
    list.add(field, field.parent()->stage_matrix(), list.view());
    size_t dark = 0, letters = 0;
    // A quad has four vertices, and the first is enough to tell whether it is a dark one or a
    // letter.
    for (size_t first = 0; first < list.vertices().size(); first += 4) {
      (list.vertices()[first].multiply == shadow ? dark : letters) += 1;
    }
    // With no letters and no dark quads the next check would hold as 0 == 9 * 0, so this one has
    // to rule that out.
    EXPECT_GT(letters, 0U) << words;
    EXPECT_EQ(dark, 9 * letters) << words;
  }
  // The reload button's plate is a little see-through of its own, and it is made anew when the
  // button changes its look.
  EXPECT_DOUBLE_EQ(alpha("btn_reload.plate"), 0.5 * 0.9);
  // A full magazine brings the second look and a new plate while the panel's fade has long come to
  // rest. If the fade were applied only while it changes, the new plate would show at 0.9.
  game.global.wep1.ammo_wep = 30;
  game.tick();
  EXPECT_EQ(game.frame_of("btn_reload"), 2);
  EXPECT_DOUBLE_EQ(alpha("btn_reload.plate"), 0.5 * 0.9);
}

// A panel keeps its box from update to update, and must work it out again whatever changes inside
// it: a part that moves or turns, a look that makes a part anew, or the HUD itself moving.
TEST(HudSeeThrough, APanelsBoxIsAlwaysThatOfItsArea) {
  HudBench game;
  game.global.wep1_id = pwep_mg01;
  game.global.wep1 = {.ammo_wep = 12, .maxammo_wep = 30};
  game.tick();
  // The order is that of the boxes the HUD returns, since both lists are compared by index.
  const char* const areas[] = {"ui_vital.housing", "clock_tab", "radar_face", "ui_chain",
                               "tgt_vital",        "wepicons",  "btn_reload"};
  int changed = 0;
  std::vector<Rect> last = game.hud.panel_boxes();
  // Compares each kept box with bounds worked out afresh, and adds to the count those that differ
  // from the previous call. Some changes are checked without a tick in between, so panel_boxes
  // must notice them by itself. A failed ASSERT in here leaves only the lambda, not the test.
  const auto check = [&](const char* after) {
    const std::vector<Rect>& boxes = game.hud.panel_boxes();
    ASSERT_EQ(boxes.size(), std::size(areas));
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i], game.hud.child(areas[i]).bounds()) << areas[i] << " after " << after;
      changed += boxes[i] != last[i];
    }
    last = boxes;
  };
  check("the first update");
  game.hud.child("wepicons.icons_wep2").x += 40;
  check("a part moved");
  game.hud.child("wepicons.icons_wep2").rotation = 30;
  check("a part turned");
  game.global.wep1.ammo_wep = 30;
  game.tick();
  ASSERT_EQ(game.frame_of("btn_reload"), 2);
  check("the reload button changed its look");
  // Both of the reload button's looks have one box, but an arm's pictures differ in size. Lifted
  // clear of its housing, the second arm's picture moves the panel's edge as it changes its look.
  game.hud.child("wepicons.icons_wep2.main").y = -30;
  check("a picture was lifted out");
  game.global.wep2_id = pwep_mg01;
  game.global.wep2 = {.ammo_wep = 30, .maxammo_wep = 30};
  game.tick();
  check("the arm's picture changed its look");
  game.hud.y += 5;
  check("the HUD moved");
  // The move, the turn, the lifted picture and its new look each shift the box of wepicons, which
  // makes 4, and moving the HUD shifts all 7. A smaller count would mean that some step compared
  // unchanged boxes and proved nothing.
  EXPECT_GE(changed, 7 + 4) << "Each change but the reload button's should have moved some box.";
}

// A wasp that runs along the edge of the gauges leaves their box for a few frames at a time.
TEST(HudSeeThrough, APanelComesBackOnlyOnceTheFieldBeneathHasBeenClearForHalfASecond) {
  HudBench game;
  const Clip& gauges = game.hud.child("ui_vital.housing");
  const Rect box = gauges.bounds();
  // This box overlaps the gauges by 5 and the next one clears them by 1, so going from one to the
  // other changes only whether the panel is touched.
  const Rect on_edge = Rect::sized(box.right - 5, box.top, 40, 40);
  const Rect past_edge = Rect::sized(box.right + 1, box.top, 40, 40);
  const auto faded = [&] { return gauges.alpha == 0.5; };

  game.fighters = {on_edge};
  EXPECT_EQ(game.tick_until(faded), 4);
  // 15 is the full length of the hold; the fade back would begin in the sixteenth clear frame. A
  // single frame back on the edge must start the hold anew, or the clear frames of these rounds
  // would add up.
  for (const int frames_away : {1, 6, 15}) {
    game.fighters = {past_edge};
    game.tick(frames_away);
    game.fighters = {on_edge};
    game.tick();
    EXPECT_TRUE(faded()) << "It blinked after " << frames_away << " frames clear.";
  }

  game.fighters = {past_edge};
  std::vector<double> seen;
  for (int frame = 0; frame < 20; ++frame) {
    game.tick();
    seen.push_back(gauges.alpha);
  }
  // The values can be compared exactly, since 0.5 and steps of 0.125 have exact binary forms.
  std::vector<double> expected(15, 0.5);                        // The hold,
  expected.insert(expected.end(), {0.625, 0.75, 0.875, 1, 1});  // and the fade back.
  EXPECT_EQ(seen, expected);
}

// The battle tells the HUD where everyone is.
TEST(HudSeeThrough, TheWaspsOfTheLastMissionShowThroughTheRadar) {
  TestGame game;
  game.enter_battle(10);
  const auto& battle = game.screen().as<root_main1>();
  const Clip& face = battle.child("ui_main.radar_face");
  const auto under_face = [&](const Enemy* enemy) {
    return enemy->has_body() && enemy->body().child("hit_area").bounds().touches(face.bounds());
  };
  // The step is tested before the battle is touched again, because the screen changes once the
  // battle is over. One frame with a faded face above an enemy's hit area ends the test in
  // success; a battle that ends without one reaches the failure.
  for (Autopilot pilot(game, 10); game.step() == seq_battle; pilot.act()) {
    const auto& enemies = battle.lists().enemy;
    if (face.alpha < 1 && std::any_of(enemies.begin(), enemies.end(), under_face)) return;
  }
  FAIL() << "No wasp showed through the radar.";
}

// The wasps of the last mission pass along the gauges with wings, guns and stings that reach far
// past the box that shots hit. The draw list and the baked pages say where their art shows: a panel
// fades wherever any of it shows on the screen beneath, and is whole again once no quad has been
// for the hold and the fade back. Quads count as they lie; the upright box around a turned one,
// such as a wasp's beam at a slant, holds much sky, over which a panel must not stay faded.
TEST(HudSeeThrough, APanelFadesWhereverAFightersArtShowsAndOnlyThere) {
  // Fifteen frames of hold and four of fade: the panel is whole again in the nineteenth clear
  // frame.
  constexpr int back_whole = 15 + 4;
  const Rect everywhere = Rect::sized(-1e5, -1e5, 2e5, 2e5);
  const Atlas atlas(IRON_SORTIE_ASSETS, game_library());
  const ShownArt shown(atlas);
  DrawList list(game_library(), atlas);
  TestGame game;
  game.enter_battle(10);
  game.tick();  // From now on the look below comes after the battle's loop in each frame.
  auto& battle = game.screen().as<root_main1>();

  struct Panel {
    std::string area, glass;
    // Both counters start as if nothing had been beneath for long, so the first art to arrive is
    // judged like any later one.
    int art_clear = back_whole, hits_clear = back_whole;  // Frames since something was beneath.
    bool shows = false;                                   // In this frame.
  };
  Panel panels[] = {{"ui_vital.housing", "ui_vital.housing"},
                    {"clock_tab", "clock_tab"},
                    {"radar_face", "radar_face"},
                    {"wepicons", "wepicons.icons_wep1.housing"}};
  int whole_over_art = 0, faded_over_nothing = 0, missed_by_hit_boxes = 0;
  battle.add_frame_handler([&] {
    std::vector<const Character*> fighters(battle.lists().enemy.begin(),
                                           battle.lists().enemy.end());
    if (battle.lists().player) fighters.push_back(battle.lists().player);
    std::vector<DrawnQuad> quads;
    std::vector<Rect> hit_boxes;
    for (Panel& panel : panels) panel.shows = false;
    for (const Character* fighter : fighters) {
      // The list is started again for each fighter and so describes one at a time; their quads are
      // gathered for the second pass over the panels.
      list.start(1, everywhere);
      list.add(*fighter, fighter->parent()->stage_matrix(), everywhere);
      const std::vector<DrawnQuad> drawn = drawn_quads(list);
      quads.insert(quads.end(), drawn.begin(), drawn.end());
      if (fighter->has_body()) hit_boxes.push_back(fighter->body().child("hit_area").bounds());
      for (Panel& panel : panels) {
        // Art beyond the screen's edge cannot be seen, so only the visible part of a panel's area
        // can oblige it to fade.
        const Rect on_screen = battle.child("ui_main." + panel.area).bounds().clipped(stage_area);
        panel.shows = panel.shows || shown.in(list, on_screen);
      }
    }
    for (Panel& panel : panels) {
      const Rect box = battle.child("ui_main." + panel.area).bounds();
      const double alpha = battle.child("ui_main." + panel.glass).alpha;
      // Two measures leave some room between them. Visible art obliges the panel to fade, while a
      // quad, which may be partly transparent, merely allows it to. A quad counts only within its
      // mask.
      const bool under_quad = std::any_of(quads.begin(), quads.end(), [&](const DrawnQuad& quad) {
        return meets(quad.corners, box.clipped(quad.mask));
      });
      if (panel.shows) {
        whole_over_art += alpha == 1;
        // Counts frames with art under the panel although, up to the frame before, no hit box had
        // touched it for at least 19 frames. A fade that went by hit boxes would have left it
        // whole.
        missed_by_hit_boxes += panel.hits_clear >= back_whole;
      }
      panel.art_clear = under_quad ? 0 : panel.art_clear + 1;
      const auto hit = [&](const Rect& each) { return each.touches(box); };
      panel.hits_clear =
          std::any_of(hit_boxes.begin(), hit_boxes.end(), hit) ? 0 : panel.hits_clear + 1;
      // The count already includes this frame, so at 19 the alpha must have reached 1.
      faded_over_nothing += panel.art_clear >= back_whole && alpha != 1;
    }
  });
  // The body is empty because the handler above does its checks in each frame of the battle.
  for (Autopilot pilot(game, 10); game.step() == seq_battle; pilot.act()) {
  }
  EXPECT_EQ(whole_over_art, 0);
  EXPECT_EQ(faded_over_nothing, 0);
  EXPECT_GT(missed_by_hit_boxes, 10) << "Too few frames in which only the art lay under a panel.";
}

// The battle's search remembers which plate found each panel and looks there first in the next
// update. Through a whole battle of moving, turning and dying fighters, that must find just what a
// search that remembers nothing finds.
TEST(HudSeeThrough, LookingFirstWhereArtWasFoundFindsWhatAFreshSearchFinds) {
  TestGame game;
  game.enter_battle(10);
  game.tick();
  auto& battle = game.screen().as<root_main1>();
  auto& hud = battle.child<ui_main>("ui_main");
  ArtSearch kept;
  int updates = 0, differ = 0, found_again = 0, found = 0;
  battle.add_frame_handler([&] {
    const std::vector<Rect>& boxes = hud.panel_boxes();
    std::vector<const Clip*> fighters;
    if (battle.lists().player) fighters.push_back(battle.lists().player);
    fighters.insert(fighters.end(), battle.lists().enemy.begin(), battle.lists().enemy.end());
    // Only the boxes are new in each update. The search itself lives on, and with it the memory of
    // where art was found.
    kept.start(boxes);
    for (const Clip* fighter : fighters) kept.look_where_found(*fighter);
    // This count has to come between the two passes: so far only the remembered places have been
    // looked at, and look_at then adds whatever they missed.
    found_again += static_cast<int>(std::count(kept.found().begin(), kept.found().end(), true));
    for (const Clip* fighter : fighters) kept.look_at(*fighter);
    ArtSearch fresh(boxes);
    for (const Clip* fighter : fighters) fresh.look_at(*fighter);
    ++updates;
    differ += kept.found() != fresh.found();
    found += static_cast<int>(std::count(fresh.found().begin(), fresh.found().end(), true));
  });
  for (Autopilot pilot(game, 10); game.step() == seq_battle; pilot.act()) {
  }
  // If the handler had hardly run, the zero below would prove nothing.
  EXPECT_GT(updates, 300);
  EXPECT_EQ(differ, 0);
  // Most of what is found is found where it was in the update before.
  EXPECT_GT(found_again, found / 2) << found_again << " of " << found;
}

TEST(HudAnnouncements, TheStartCallAndTheBossWarningEndOnTimeEvenInAPause) {
  HudBench game;
  Record& record = game.global;
  // The flag works in both directions: the battle's side asks, and the HUD marks the call as
  // ended.
  record.mission_start_flg = StartCall::asked;
  EXPECT_EQ(game.tick_until([&] { return record.mission_start_flg == StartCall::ended; }), 25);

  record.ui_warning_flg = Warning::boss;
  game.tick();
  // The warning has had one running frame. The other 79 pass on a deactivated stage and must count
  // all the same.
  game.stage.deactivate();
  EXPECT_EQ(1 + game.tick_until([&] { return record.ui_warning_flg == Warning::ended; }), 80);
  game.stage.activate();
  EXPECT_EQ(game.wait_for("ui_warning", 1), 2);
}

TEST(HudAnnouncements, TheDangerAlertRepeatsWhileAskedForAndNoneFollowsAFailure) {
  HudBench game;
  for (int frame = 0; frame < 30; ++frame) {
    game.global.ui_warning_flg = Warning::danger;
    game.tick();
    // The alert loops over nine frames: the first eight updates show frames 2 to 9 and the ninth
    // shows 1 again. Being asked for anew in each update must not restart it.
    EXPECT_EQ(game.frame_of("ui_warning.main"), (frame + 1) % 9 + 1);
  }
  EXPECT_GT(game.wait_for("ui_warning", 1, 10), 0);

  game.global.mission_clear_flg = Outcome::failed;
  game.global.ui_warning_flg = Warning::boss;
  EXPECT_EQ(game.wait_for("ui_warning", 2), -1);
}

}  // namespace
}  // namespace sortie
