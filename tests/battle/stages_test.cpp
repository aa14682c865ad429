// The stages' data: that each arena holds whoever fights in it, and that its picture has no holes.
#include <gtest/gtest.h>

#include "battle/field_camera.h"
#include "battle/ground.h"
#include "battle/manager.h"
#include "battle/mission_scripts.h"
#include "core/motions.h"
#include "platform/draw_list.h"
#include "support/test_game.h"

namespace sortie {
namespace {

// The walls and the ground are the same in every arena; the ceiling is each stage's own.
constexpr double left_wall = -1400;
constexpr double right_wall = 2300;
constexpr double ground = 400;
constexpr double longest_step = 200;  // Of a dash.
constexpr int far_sighted_armor = 4;  // Its view draws back the farthest.

// Whether the quads drawn leave no gap in `area`, as far as that is on the screen.
bool covers(const DrawList& list, const Rect& area) {
  const auto drawn = [&quads = list.vertices()](Point point) {
    for (size_t i = 0; i < quads.size(); i += 4) {
      const Vertex& a = quads[i];
      const Vertex& c = quads[i + 2];
      const Rect quad = Rect{a.x, a.y, a.x, a.y}.joined({c.x, c.y, c.x, c.y});
      if (quad.grown(0.01).contains(point)) return true;
    }
    return false;
  };
  const Rect seen = area.clipped(stage_area);
  if (seen.empty()) return true;
  constexpr int steps = 20;
  for (int row = 0; row <= steps; ++row) {
    for (int column = 0; column <= steps; ++column) {
      if (!drawn({seen.left + seen.width() * column / steps,
                  seen.top + seen.height() * row / steps})) {
        return false;
      }
    }
  }
  return true;
}

void enter_stage(TestGame& game, int mission) {
  game.enter_battle(mission, [](Progress& saved) { saved.armor_id = far_sighted_armor; });
  game.tick(4);
}

// The enemies of all waves at once, each where it appears and with its size set.
const std::vector<Enemy*>& spawn_every_wave(TestGame& game, int mission) {
  root_main1& manager = game.screen().as<root_main1>();
  for (const Wave& wave : mission_script(mission).waves) {
    for (const auto& [kind, x, y] : wave.spawns) {
      manager.born_enemy(x, y, kind.enemy_class, kind.enemy_type, kind.radar_size);
    }
  }
  game.stage.run_scripts();
  return manager.lists().enemy;
}

// The underside of the highest box.
double ceiling_of(const root_main1& manager) {
  const auto& boxes = manager.lists().bghit_tall;
  const auto higher = [](const StageBox* a, const StageBox* b) { return a->y < b->y; };
  return (*std::min_element(boxes.begin(), boxes.end(), higher))->area().bottom;
}

Rect arena_of(const root_main1& manager) {
  return {left_wall, ceiling_of(manager), right_wall, ground};
}

class Stages : public testing::TestWithParam<int> {
 protected:
  Stages() { enter_stage(game, GetParam()); }

  root_main1& manager() const { return game.screen().as<root_main1>(); }
  Rect arena() const { return arena_of(manager()); }
  Clip& field() const { return manager().child("battle_field"); }

  Clip& stage_clip() const {
    for (const auto& child : field().child("box_stage").children()) {
      if (child->class_name().starts_with("stg_mission")) return *child;
    }
    throw std::logic_error("the field has no stage");
  }

  TestGame game;
};

TEST_P(Stages, ADashIntoAnySideOrCornerEndsInsideTheArena) {
  Player& mech = *manager().lists().player;
  const Rect arena = this->arena();
  const Rect overshot = arena.grown(longest_step);
  for (const double x : {overshot.left, 300.0, overshot.right}) {
    for (const double y : {overshot.top, 0.0, overshot.bottom}) {
      mech.move_to({x, y});
      bg_hit_main(mech, manager().lists());
      EXPECT_TRUE(arena.contains(mech.position())) << "from " << x << ", " << y;
    }
  }
}

TEST_P(Stages, EveryEnemyAppearsInTheOpenAndFitsUnderEveryDeck) {
  const Rect arena = this->arena();
  for (const Enemy* enemy : spawn_every_wave(game, GetParam())) {
    SCOPED_TRACE(enemy->class_name());
    const Rect body = Rect::sized(enemy->x - enemy->size_x / 2, enemy->y - enemy->size_y,
                                  enemy->size_x, enemy->size_y);
    EXPECT_EQ(body.clipped(arena), body);
    for (const StageBox* box : manager().lists().bghit_tall) {
      const Rect solid = box->area();
      EXPECT_FALSE(solid.touches(body.grown(-1)));
      // Whoever bumps into a box from below is put 10 beneath it, which must not be underground.
      if (solid.top < arena.bottom) {
        EXPECT_LE(solid.bottom + 10 + enemy->size_y, arena.bottom);
      }
    }
  }
}

TEST_P(Stages, NoViewShowsTheEdgeOfTheGroundOrOfALayer) {
  static const Atlas atlas(IRON_SORTIE_ASSETS, game_library());
  DrawList list(game_library(), atlas);
  const auto expect_cover = [&](const Clip& clip, const Rect& field_area) {
    list.start(1);
    list.add(clip, clip.parent()->stage_matrix(), stage_area);
    EXPECT_TRUE(covers(list, field().matrix().apply(field_area))) << clip.path();
  };
  FieldCamera camera(game.global, field());
  const auto settle = [&](double lock_distance, bool light_mode) {
    game.global.light_flg = light_mode;
    for (int frame = 0; frame < 80; ++frame) {
      camera.ctrl_camera(stage_clip(), {game.global.camera_x, game.global.camera_y}, lock_distance);
    }
  };

  constexpr double out = 9000;
  for (const double lock_distance : {0.0, 0.7, 1.0}) {
    for (const double x : {-out, 450.0, out}) {
      for (const double y : {-out, 0.0, 270.0, out}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y << " locked at " << lock_distance);
        game.global.camera_x = x;
        game.global.camera_y = y;
        // Each layer reaches down behind the one in front of it.
        settle(lock_distance, false);
        expect_cover(stage_clip().child("bg_distant2"), {-out, 320, out, 345});
        expect_cover(stage_clip().child("bg_distant1"), {-out, 345, out, 392});
        settle(lock_distance, true);
        expect_cover(stage_clip(), {-out, 392, out, out});
        expect_cover(stage_clip(), {-out, -out, left_wall, out});
        expect_cover(stage_clip(), {right_wall, -out, out, out});
      }
    }
  }
  list.start(1);
  list.add(manager().child("box_bg"));
  EXPECT_TRUE(covers(list, stage_area)) << "the sky";
}

// Sky that nobody arrives in is only a place to hide. A jump from the ground takes no enemy as high
// as the highest arrives, so the ceiling clears the highest arrival's head by less than a mech's
// height.
TEST_P(Stages, TheCeilingHangsJustAboveTheHighestArrival) {
  constexpr double most_headroom = 50;
  double highest_head = ground;
  for (const Enemy* enemy : spawn_every_wave(game, GetParam())) {
    highest_head = std::min(highest_head, enemy->y - enemy->size_y);
  }
  EXPECT_LT(arena().top, highest_head);
  EXPECT_GE(arena().top, highest_head - most_headroom);
}

INSTANTIATE_TEST_SUITE_P(Mission, Stages, testing::Range(1, 11), testing::PrintToStringParamName());

// Sky over the fight would be a place to hide. A mech that keeps to the ceiling over the middle of
// the arena must still be hit there within half a minute.
class Ceiling : public testing::TestWithParam<int> {};

TEST_P(Ceiling, IsNoHidingPlace) {
  constexpr int held_updates = 30 * frames_per_second;
  constexpr double under_a_box = 10;  // Where bumping into a box from below leaves a head.
  constexpr Point thumb = {300, 75};
  constexpr Point straight_up = {0, -24};
  TestGame game;
  // Unarmed, so that no enemy dies and the first of them stay to look for it.
  game.enter_battle(GetParam(), [](Progress& saved) { saved.wep1_id = saved.wep2_id = pwep_none; });
  const root_main1& manager = game.screen().as<root_main1>();
  const auto enemies_came = [&] { return !manager.lists().enemy.empty(); };
  ASSERT_GE(game.tick_until(enemies_came, held_updates), 0);

  // Put up there at once, since a climb would take it through the fire. From then on it keeps
  // itself there, with a flick straight up whenever it stops rising.
  Player& mech = *manager.lists().player;
  const double ceiling = ceiling_of(manager);
  const auto head = [&] { return mech.y - mech.size_y; };
  mech.move_to({(left_wall + right_wall) / 2, ceiling + under_a_box + mech.size_y});
  const auto rising = [&] { return mech.motion() >= mt_jump01 && mech.motion() <= mt_jumpB01; };
  const auto vitals = [&] { return game.global.p_shield + game.global.p_life; };
  const long long since = game.stage.frame_count();
  for (double before = vitals(); vitals() >= before; game.tick()) {
    ASSERT_LT(game.stage.frame_count() - since, held_updates) << "nothing hit the mech up there";
    ASSERT_LT(head(), ceiling + mech.size_y) << "the mech sank from the ceiling";
    before = vitals();
    if (!rising()) game.flick(straight_up, thumb);
  }
}

INSTANTIATE_TEST_SUITE_P(Mission, Ceiling, testing::Range(1, 11),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace sortie
