#include "platform/draw_list.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/text_layout.h"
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

// What the HUD fades for: the boxes of a fighter's art must be where the draw list puts it.
TEST_F(Drawing, DrawnBoxesAreThoseOfTheQuadsWithinTheirMasks) {
  const ClipLibrary library({{"test.toml", R"(
    [part]
    layers = [{ fill = "#ffffff", box = [0, 0, 4, 2] }]
    [figure]
    layers = [
      { name = "window", box = [0, 0, 20, 20] },
      { name = "marker", at = [500, 500] },
      { fill = "#ffffff", box = [-3, 0, 2, 1], rotation = 90 },
      { fill = "#ffffff", box = [100, 0, 2, 2], alpha = 0 },
      { fill = "#ffffff", box = [0, 50, 2, 2], scaleX = 0 },
      { clip = "part", mask = "window", each = [{ x = 18 }, { x = 40 }] },
      { name = "hidden", clip = "part", at = [-200, 0], alpha = 0 },
      { name = "holder", clip = "part", at = [5, 5], scale = 2 },
    ]
  )"}},
                            {});
  const Stage stage(library, {}, "figure");
  stage.root().move_to({100, 50});
  stage.root().scaleX = -1;
  stage.root().add_child("part").y = -10;
  std::vector<Rect> drawn;
  stage.root().add_drawn_boxes(drawn);

  DrawList list(library, atlas);
  list.start(1, Rect::sized(-1000, -1000, 2000, 2000));
  list.add(stage.root());
  std::vector<Rect> quads;
  for (const Batch& batch : list.batches()) {
    for (size_t quad = batch.first_quad; quad < batch.first_quad + batch.quads; ++quad) {
      Rect box;
      for (size_t corner = 0; corner < 4; ++corner) {
        const Vertex& vertex = list.vertices()[quad * 4 + corner];
        box = box.joined({vertex.x, vertex.y, vertex.x, vertex.y});
      }
      // A quad of no width, such as that of a layer keyed flat, shows nothing.
      if (box.width() > 0) quads.push_back(box.clipped(batch.mask));
    }
  }
  ASSERT_EQ(drawn.size(), 4U);
  ASSERT_EQ(quads.size(), drawn.size());

  const auto order = [](const Rect& a, const Rect& b) {
    return std::tie(a.left, a.top) < std::tie(b.left, b.top);
  };
  std::sort(drawn.begin(), drawn.end(), order);
  std::sort(quads.begin(), quads.end(), order);
  for (size_t i = 0; i < drawn.size(); ++i) {
    for (const auto& [mine, theirs] : {std::pair{drawn[i].left, quads[i].left},
                                       {drawn[i].top, quads[i].top},
                                       {drawn[i].right, quads[i].right},
                                       {drawn[i].bottom, quads[i].bottom}}) {
      EXPECT_NEAR(mine, theirs, 1e-4) << "box " << i;
    }
  }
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
