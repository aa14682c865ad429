#include "platform/draw_list.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "platform/art_search.h"
#include "platform/text_layout.h"
#include "support/drawn_quads.h"
#include "support/shown_art.h"
#include "support/test_game.h"

namespace sortie {
namespace {

struct Drawing : testing::Test {
  Atlas atlas{IRON_SORTIE_ASSETS, game_library()};
};

TEST_F(Drawing, KeepsTheOrderOfLayersAndAppliesMasksAndColours) {
  const ClipLibrary library({{"test.toml", R"(
    [dot]
    layers = [{ fill = "#ffffff", box = [0, 0, 5, 5] }]
    [scene]
    layers = [
      { name = "window", box = [0, 0, 50, 40] },
      { fill = "#ffffff", box = [1, 0, 5, 5], alpha = 0.5, tint = "#ff0000" },
      { clip = "dot", mask = "window", each = [{ x = 2 }, { x = 70 }, { x = 9, alpha = 0 }] },
      { fill = "#ffffff", box = [3, 0, 5, 5], glow = true },
    ]
  )"}},
                            {});
  const Stage stage(library, {}, "scene");
  stage.root().add_child("dot").x = 4;
  DrawList list(library, atlas);
  list.start(1);
  list.add(stage.root());

  std::vector<float> lefts;
  for (size_t i = 0; i < list.vertices().size(); i += 4) lefts.push_back(list.vertices()[i].x);
  ASSERT_THAT(lefts, testing::ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(list.vertices()[0].multiply, testing::ElementsAre(128, 0, 0, 128));
  EXPECT_THAT(list.vertices()[8].multiply, testing::ElementsAre(255, 255, 255, 0));
  ASSERT_EQ(list.batches().size(), 3U);
  EXPECT_EQ(list.batches()[1].mask, Rect::sized(0, 0, 50, 40));
}

// What the HUD fades for: art must be found over a box wherever the draw list puts a quad over it,
// and nowhere else, even where a quad at a slant leaves the corners of its upright box empty. Each
// layer that shows nothing or only in part (see-through, keyed flat, masked as a part or as a
// plate) lies clear of the rest, so that a search that took it whole would find a box too many.
TEST_F(Drawing, ArtIsFoundWhereverItsQuadsLieWithinTheirMasks) {
  const ClipLibrary library({{"test.toml", R"(
    [part]
    layers = [{ fill = "#ffffff", box = [0, 0, 4, 2] }]
    [holder]
    layers = [{ clip = "part", at = [1, 0], scale = 3 }]
    [figure]
    layers = [
      { name = "window", box = [0, 0, 20, 20] },
      { name = "marker", at = [500, 500] },
      { fill = "#ffffff", box = [-3, 0, 2, 1], rotation = 90 },
      { fill = "#ffffff", box = [0, -1, 60, 2], at = [-30, 30], rotation = 35 },
      { fill = "#ffffff", box = [60, 40, 2, 2], alpha = 0 },
      { fill = "#ffffff", box = [0, 60, 2, 2], scaleX = 0 },
      { fill = "#ffffff", box = [8, 8, 20, 3], mask = "window" },
      { clip = "part", mask = "window", each = [{ x = 18 }, { x = 40 }] },
      { name = "hidden", clip = "part", at = [-120, 0], alpha = 0 },
      { name = "holder", clip = "holder", at = [70, 0], rotation = 20, scale = 1.5 },
    ]
  )"}},
                            {});
  const Stage stage(library, {}, "figure");
  stage.root().move_to({100, 50});
  stage.root().scaleX = -1;
  stage.root().add_child("part").y = -10;
  stage.root().add_child("part").x = -150;  // Far past where the figure's own layers reach.
  stage.root().child("holder").rotation = -70;

  std::vector<Rect> probes;
  for (double x = 20.3; x < 270; x += 1.3) {
    for (double y = 20.3; y < 120; y += 1.3) probes.push_back(Rect::sized(x, y, 0.9, 0.9));
  }
  ArtSearch search(probes);
  search.look_at(stage.root());

  DrawList list(library, atlas);
  list.start(1, Rect::sized(-1000, -1000, 2000, 2000));
  list.add(stage.root());
  const std::vector<DrawnQuad> quads = drawn_quads(list);
  ASSERT_EQ(quads.size(), 7U);
  int wrong = 0, found = 0, only_upright_boxes = 0;
  for (size_t i = 0; i < probes.size(); ++i) {
    const auto met = [&](const DrawnQuad& quad) {
      return meets(quad.corners, probes[i].clipped(quad.mask));
    };
    const bool expected = std::any_of(quads.begin(), quads.end(), met);
    // Alone, a box far from the rest of the figure shows whether the search's bounds pass over art.
    ArtSearch alone({probes[i]});
    alone.look_at(stage.root());
    wrong += search.found()[i] != expected || alone.found()[0] != expected;
    found += expected;
    only_upright_boxes += !expected && std::any_of(quads.begin(), quads.end(), [&](auto& quad) {
      Rect upright;
      for (const Point corner : quad.corners)
        upright = upright.joined({corner.x, corner.y, corner.x, corner.y});
      return upright.clipped(quad.mask).touches(probes[i]);
    });
  }
  EXPECT_EQ(wrong, 0) << "of " << found << " boxes with art over them";
  EXPECT_GT(only_upright_boxes, 500) << "The slanted quads should leave empty sky in their boxes.";

  // In the next update the search first looks where it found art in this one. After the figure
  // has moved, turned and moved its mask, what it finds there must still lie under the art.
  stage.root().x = 103;
  stage.root().child("window").x = -1;
  stage.root().child("holder").rotation = -60;
  list.start(1, Rect::sized(-1000, -1000, 2000, 2000));
  list.add(stage.root());
  const std::vector<DrawnQuad> moved = drawn_quads(list);
  search.start(probes);
  search.look_where_found(stage.root());
  const std::vector<bool> found_again = search.found();
  search.look_at(stage.root());
  int wrong_again = 0, found_where_it_was = 0, found_after = 0;
  for (size_t i = 0; i < probes.size(); ++i) {
    const bool expected = std::any_of(moved.begin(), moved.end(), [&](const DrawnQuad& quad) {
      return meets(quad.corners, probes[i].clipped(quad.mask));
    });
    wrong_again += (found_again[i] && !expected) + (search.found()[i] != expected);
    found_where_it_was += found_again[i];
    found_after += expected;
  }
  EXPECT_EQ(wrong_again, 0) << "of " << found_after << " boxes with art over them";
  EXPECT_GT(found_where_it_was, found_after / 2);

  // Once the figure is hidden, where its art was found shows nothing.
  stage.root().alpha = 0;
  search.start(probes);
  search.look_where_found(stage.root());
  EXPECT_EQ(std::count(search.found().begin(), search.found().end(), true), 0);
}

// HUD words lie over art of every colour, which a shadow on one side alone does not part them from.
TEST_F(Drawing, AnOutlineRimsEachLetterAllRoundInDarkBeneathIt) {
  const ClipLibrary library({{"test.toml", R"(
    [scene]
    layers = [{ text = "I", size = 10, color = "#ffcc00", shadow = true, outline = true }]
  )"}},
                            {});
  const Stage stage(library, {}, "scene");
  DrawList list(library, atlas);
  list.start(2);
  list.add(stage.root());
  ASSERT_EQ(list.vertices().size(), 4U * 10);
  const auto centre = [&](size_t quad) {
    const Vertex& a = list.vertices()[quad * 4];
    const Vertex& c = list.vertices()[quad * 4 + 2];
    return Point{(a.x + c.x) / 2.0, (a.y + c.y) / 2.0};
  };
  EXPECT_THAT(list.vertices()[9 * 4].multiply, testing::ElementsAre(255, 204, 0, 255));
  std::vector<double> distances;
  std::vector<double> angles;
  for (size_t quad = 0; quad < 9; ++quad) {
    EXPECT_THAT(list.vertices()[quad * 4].multiply, testing::ElementsAre(5, 10, 20, 255));
    const Point away = {centre(quad).x - centre(9).x, centre(quad).y - centre(9).y};
    distances.push_back(std::round(std::hypot(away.x, away.y) * 100) / 100);
    angles.push_back(std::round(to_degrees(std::atan2(away.y, away.x))));
  }
  // The shadow below and to the right, then the rim, which it does not hide.
  EXPECT_THAT(distances, testing::ElementsAre(1.13, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7));
  EXPECT_THAT(angles, testing::ElementsAre(45, 0, 45, 90, 135, 180, -135, -90, -45));
}

// Much of a picture's quad is clear, and the bake says where. Over a real turned torso and one half
// past the screen's edge, the search must find every box in which a texel shows on the screen, and
// may pass over most of the clear sky that the quads hold. Without the bake, each quad counts
// whole. A wake drawn at 4% shows nowhere, baked or not.
TEST_F(Drawing, ArtIsFoundWhereItShowsOnTheScreen) {
  const std::vector<AssetFile> clips = {{"test.toml", R"(
    [scene]
    layers = [
      { picture = "cyclops/torso", at = [300, 150], rotation = 30, scale = 0.8 },
      { picture = "cyclops/torso", at = [560, 40], rotation = -20, scale = 0.8 },
    ]
    [wake]
    layers = [{ name = "wake", picture = "boss/wake", at = [110, 220], scale = 2, alpha = 0.04 }]
  )"}};
  const std::vector<AssetFile> sheets = read_assets(IRON_SORTIE_ASSETS "/pictures", ".svg");
  const ClipLibrary baked(clips, sheets, read_asset(IRON_SORTIE_ASSETS "/atlas/cells.txt"));
  const ClipLibrary unbaked(clips, sheets);
  const ShownArt shown(atlas);
  std::vector<Rect> probes;
  for (double x = -40.3; x < 650; x += 3.1) {
    for (double y = -40.3; y < 340; y += 3.1) probes.push_back(Rect::sized(x, y, 2, 2));
  }
  const auto count = [](const std::vector<bool>& found) {
    return std::count(found.begin(), found.end(), true);
  };
  // What each library's search finds of the scene, and what shows of it, box by box.
  const auto look = [&](const ClipLibrary& library, const char* scene, double alpha) {
    const Stage stage(library, {}, scene);
    stage.root().alpha = alpha;
    ArtSearch search(probes);
    search.look_at(stage.root());
    DrawList list(library, atlas);
    list.start(1);
    list.add(stage.root());
    std::vector<bool> shows;
    for (const Rect& probe : probes) {
      const Rect on_screen = probe.clipped(stage_area);
      shows.push_back(!on_screen.empty() && shown.in(list, on_screen));
    }
    return std::pair{search.found(), std::pair{shows, drawn_quads(list)}};
  };

  const auto [with_cells, drawn] = look(baked, "scene", 1);
  const auto& [shows, quads] = drawn;
  const std::vector<bool> whole = look(unbaked, "scene", 1).first;
  int missed = 0, clear_found = 0, clear_in_quads = 0, not_whole = 0;
  for (size_t i = 0; i < probes.size(); ++i) {
    const Rect on_screen = probes[i].clipped(stage_area);
    const bool under_quad = std::any_of(quads.begin(), quads.end(), [&](const DrawnQuad& quad) {
      return meets(quad.corners, on_screen.clipped(quad.mask));
    });
    missed += shows[i] && !with_cells[i];
    clear_found += !shows[i] && with_cells[i];
    clear_in_quads += !shows[i] && under_quad;
    not_whole += whole[i] != under_quad;
  }
  EXPECT_EQ(missed, 0) << "of " << count(shows) << " boxes where art shows";
  EXPECT_GT(count(shows), 1000);
  EXPECT_LT(clear_found * 2, clear_in_quads) << "The cells should pass over most clear sky.";
  EXPECT_EQ(not_whole, 0) << "Without the bake, each quad should count whole.";

  for (const ClipLibrary* library : {&baked, &unbaked}) {
    const auto [faint, faint_drawn] = look(*library, "wake", 1);
    EXPECT_EQ(count(faint), 0);
    EXPECT_EQ(count(faint_drawn.first), 0);
    const auto [seen, seen_drawn] = look(*library, "wake", 12);  // At 48%.
    EXPECT_GT(count(seen_drawn.first), 100);
    int missed_wake = 0;
    for (size_t i = 0; i < probes.size(); ++i) missed_wake += seen_drawn.first[i] && !seen[i];
    EXPECT_EQ(missed_wake, 0);
  }
}

TEST_F(Drawing, TextWrapsBetweenWordsInsideItsBox) {
  const TextContent text = {.text = "one two three\nfour", .size = 10, .align = 1};
  std::vector<std::string_view> lines;
  for (const TextLine& line : lay_out(text, Rect::sized(0, 0, 45, 60), atlas.font(false, 20))) {
    lines.push_back(line.letters);
    EXPECT_NEAR(line.pen.x + line.width, 45, 1e-9);
  }
  EXPECT_THAT(lines, testing::ElementsAre("one two", "three", "four"));
}

}  // namespace
}  // namespace sortie
