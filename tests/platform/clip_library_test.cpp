/*
 * Builds small libraries from text held in the tests, then checks the clips that come out or the
 * message that is thrown.
 */
#include <gmock/gmock.h>

#include "platform/stage.h"

namespace sortie {
namespace {

ClipLibrary load(const std::string& clips,
                 const std::string& picture = R"(<g id="plate" data-box="-5 -5 10 10"/>)") {
  return ClipLibrary({{"clips.toml", clips}}, {{"red.svg", "<svg>\n" + picture + "</svg>"}});
}

TEST(ClipLibrary, SkinsARigAndCarriesLimbsOnTheirJoints) {
  const ClipLibrary library = load(R"(
    [template.rig]
    with = { reach = 10 }
    layers = [
      { name = "hand", parent = "arm", picture = "$skin/plate", at = ["$reach * 2", 0] },
      { id = "arm", at = [0, -30] },
    ]
    [template.wave]
    from = "rig"
    length = 5
    set.arm.rotation = { 1 = [0, "in"], 5 = 360 }
    [body]
    with = { skin = "red", reach = 99 }
    layers = [{ name = "main", clip = { 2 = "wave" } }]
  )");
  Stage stage(library, {}, "body");
  stage.root().goto_and_stop(2);
  // Halfway from frame 1 to 5, and "in" squares the half, so the arm has turned 0.25 * 360 = 90
  // degrees.
  stage.root().child("main").goto_and_stop(3);
  const Clip& hand = stage.root().child("main.hand");
  // The hand's reach of 20 now points down from the arm at -30, which gives -10. The rig's own
  // reach of 10 counts, not the body's 99, while the skin does come from the body.
  EXPECT_NEAR(hand.x, 0, 1e-9);
  EXPECT_NEAR(hand.y, -10, 1e-9);
  EXPECT_EQ(hand.rotation, 90);
  EXPECT_NEAR(hand.bounds().width(), 10, 1e-9);
}

TEST(ClipLibrary, AFaultNamesItsFileAndLine) {
  const std::pair<const char*, const char*> faults[] = {
      {"layers = [", "Error while parsing"},
      {"lenght = 3", "unknown key"},
      {"from = 'a'", "made from itself"},
      {"stop = [2]", "no frame 2"},
      {"goto = { 1 = 1 }", "another jump"},
      {"set.leg.x = 1", "no layer 'leg'"},
      {"layers = 3", "expected a list"},
      {"layers = [{ clip = 'b' }]", "unknown clip 'b'"},
      {"layers = [{ clip = 'a' }]", "contains itself"},
      {"layers = [{ picture = 'red/none' }]", "unknown picture"},
      {"layers = [{ name = 'n', x = '$w' }]", "unknown parameter"},
      {"layers = [{ name = 'n', x = { soon = 1 } }]", "not a frame number"},
      {"layers = [{ name = 'n', frames = [3, 2] }]", "not a span"},
      {"layers = [{ name = 'n', parent = 'n' }]", "circle"},
      {"layers = [{ name = 'n' }, { name = 'n' }]", "two children"},
      {"layers = [{ name = 'n', tint = 'red' }]", "expected a colour"},
  };
  for (const auto& fault : faults) {
    EXPECT_THAT(
        [&] { load(std::string("[a]\n") + fault.first); },
        testing::ThrowsMessage<AssetError>(testing::AllOf(
            testing::ContainsRegex("^clips.toml:[12]: "), testing::HasSubstr(fault.second))));
  }
  // A box needs four numbers, and this one has three.
  EXPECT_THAT([] { load("", R"(<g id="plate" data-box="1 2 3"/>)"); },
              testing::ThrowsMessage<AssetError>(testing::StartsWith("red.svg:2: ")));
}

}  // namespace
}  // namespace sortie
