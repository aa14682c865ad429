#include "platform/draw_list.h"

#include <gmock/gmock.h>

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
