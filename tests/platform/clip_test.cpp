// The order of events within a frame, on which every timing in the game rests.
#include <gmock/gmock.h>

#include <map>

#include "platform/stage.h"

namespace sortie {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The leaf called "lasting" moves by (10, 1) a frame and spans all of its parent, while "passing"
// exists on frames 3 and 4 alone.
constexpr char clips[] = R"(
  [root]
  [leaf]
  length = 5
  [parent]
  length = 6
  layers = [
    { name = "lasting", clip = "leaf", x = { 1 = 0, 6 = 50 }, y = { 1 = 0, 6 = 5 } },
    { name = "passing", clip = "leaf", frames = [3, 4] },
  ]
  [window]
  length = 4
  stop = 1
  goto = { 4 = 1 }
  [shape]
  layers = [{ name = "area", box = [0, -10, 40, 10], alpha = 0 }, { name = "marker", at = [500, 500] }]
)";

// Runs clips that note each of their scripts as "<name> <frame>".
struct Frames : testing::Test {
  struct Noting : Clip {
    Noting(const ClipInit& init, Frames* test) : Clip(init), test(*test) {}

    void on_frame(int frame) override {
      // A clip without a name, such as one added by code, is noted by its class.
      const std::string event =
          std::string(name().empty() ? class_name() : name()) + " " + std::to_string(frame);
      // Noted before its script runs, so whatever the script sets off is listed after it.
      test.events.push_back(event);
      if (test.scripts.count(event) != 0) test.scripts[event](*this);
    }

    Frames& test;
  };

  ClipClasses noting_classes() {
    ClipClasses classes;
    // Only these two classes leave notes. The others are plain clips, driven by their definitions.
    for (const char* name : {"leaf", "parent"}) classes.add<Noting>(name, this);
    return classes;
  }

  // Runs the scripts of frame 1 and forgets them, so the first tick of a test shows frame 2.
  Clip& start(const char* name) {
    Clip& clip = root.add_child(name);
    stage.run_scripts();
    events.clear();
    return clip;
  }

  std::vector<std::string> tick() {
    stage.tick();
    return std::exchange(events, {});
  }

  std::vector<std::string> events;
  std::map<std::string, std::function<void(Clip&)>> scripts;
  // The order of these fields matters: the stage is built from the library, and `root` refers into
  // the stage.
  ClipLibrary library{{{"test.toml", clips}}, {}};
  Stage stage{library, noting_classes(), "root"};
  Clip& root = stage.root();
};

TEST_F(Frames, ClipsAdvanceThenHandlersRunInOrderThenScripts) {
  Clip& leaf = start("leaf");
  root.add_frame_handler([&] {
    events.push_back("first sees " + std::to_string(leaf.current_frame()));
    // Added while handlers are running, so it waits for the next tick and then comes last.
    if (leaf.current_frame() == 2) root.add_frame_handler([&] { events.emplace_back("late"); });
  });
  leaf.add_frame_handler([&] { events.emplace_back("second"); });
  EXPECT_THAT(tick(), ElementsAre("first sees 2", "second", "leaf 2"));
  EXPECT_THAT(tick(), ElementsAre("first sees 3", "second", "late", "leaf 3"));
}

TEST_F(Frames, AJumpRunsItsScriptAtOnceAndCancelsThePendingOneButAStopDoesNot) {
  Clip& leaf = start("leaf");
  root.add_frame_handler([&] {
    // On frame 2 the jump runs the script of 4 inside the handler, and that of 2 never runs. On
    // frame 5 the stop comes after the clip has advanced, so its script still runs.
    leaf.current_frame() == 2 ? leaf.goto_and_play(4) : leaf.stop();
    events.emplace_back("handler done");
  });
  EXPECT_THAT(tick(), ElementsAre("leaf 4", "handler done"));
  EXPECT_THAT(tick(), ElementsAre("handler done", "leaf 5"));
  EXPECT_THAT(tick(), ElementsAre("handler done"));
}

TEST_F(Frames, AJumpToTheShownFrameOnlySetsPlayingAndOthersAreClamped) {
  Clip& parent = start("parent");
  const Clip* lasting = parent.find("lasting");
  // Clamped to 1, the frame already shown: no script runs, and the parent stops while its child
  // plays on.
  parent.goto_and_stop(0);
  EXPECT_THAT(tick(), ElementsAre("lasting 2"));
  parent.goto_and_play(1);
  EXPECT_THAT(tick(), ElementsAre("parent 2", "lasting 3"));
  parent.goto_and_stop(99);
  EXPECT_EQ(parent.current_frame(), 6);
  // The jump from 2 to 6 keeps the same child, as its span holds both frames.
  EXPECT_EQ(parent.find("lasting"), lasting);
}

TEST_F(Frames, NewClipsAreSetUpAfterTheirCreatorAndBeforeOtherScripts) {
  start("leaf");
  const HandlerId creator = root.add_frame_handler([&] {
    root.add_child("parent");
    events.emplace_back("fields set");
    // The handler may use its own id because it first runs in a tick, after `creator` has been
    // set.
    root.remove_frame_handler(creator);
  });
  EXPECT_THAT(tick(), ElementsAre("fields set", "parent 1", "lasting 1", "leaf 2"));
  EXPECT_THAT(tick(), ElementsAre("leaf 3", "parent 2", "lasting 2"));
}

TEST_F(Frames, APlacedChildLivesThroughItsSpanAndIsNewOnEachEntry) {
  Clip& parent = start("parent");
  parent.goto_and_play(3);
  tick();
  // A jump from 4 back to 3 stays within the span, so the child keeps its frame. Leaving for 5
  // destroys it, and 4 then makes a new one.
  parent.goto_and_stop(3);
  EXPECT_EQ(parent.child("passing").current_frame(), 2);
  parent.goto_and_stop(5);
  EXPECT_EQ(parent.find("passing"), nullptr);
  parent.goto_and_stop(4);
  EXPECT_EQ(parent.child("passing").current_frame(), 1);
}

TEST_F(Frames, TheTimelineLeavesAloneWhatCodeHasSet) {
  Clip& lasting = start("parent").child("lasting");
  // Setting x to the value it already has is enough to take it from the timeline, which would have
  // moved it to 10. It still moves y to 1.
  lasting.x = 0;
  lasting.rotation = -270;
  tick();
  EXPECT_EQ(lasting.position(), (Point{0, 1}));
  // Rotations are kept within a single turn, so -270 reads as 90.
  EXPECT_EQ(lasting.rotation, 90);
}

TEST_F(Frames, AClipThatRemovesItselfFinishesItsCodeAndIsThenSilent) {
  Clip& parent = start("parent");
  parent.add_frame_handler([&] { events.emplace_back("handler"); });
  scripts["parent 2"] = [&](Clip& self) {
    root.remove_child(self);
    // A jump still runs its script after the removal, but a handler added now is never called. The
    // child's script for this tick is lost with its parent.
    self.goto_and_play(3);
    self.add_frame_handler([&] { events.emplace_back("too late"); });
  };
  EXPECT_THAT(tick(), ElementsAre("handler", "parent 2", "parent 3"));
  EXPECT_THAT(tick(), IsEmpty());
}

TEST_F(Frames, StopsAndJumpsOfTheDefinitionNeedNoClass) {
  Clip& window = start("window");
  window.goto_and_play(2);
  // From 2 to 3, then 4 sends it to 1 within the same tick, where the stop holds it.
  for (const int frame : {3, 1, 1}) {
    tick();
    EXPECT_EQ(window.current_frame(), frame);
  }
}

TEST_F(Frames, AnIndexPutsAChildBeneathLaterOnes) {
  for (const char* name : {"shape", "leaf", "window"}) root.add_child(name, 1);
  // With "shape" at 0, "window" pushes "leaf" up from 1 to 2.
  EXPECT_EQ(root.children()[1]->class_name(), "window");
}

TEST_F(Frames, BoxesAreInStageCoordinatesAndIgnoreAlpha) {
  Clip& shape = start("shape");
  root.move_to({100, 100});
  root.scaleX = -2;
  shape.rotation = 90;
  // The box spans 0 to 40 by -10 to 0. The quarter turn makes it 0 to 10 by 0 to 40, and the
  // root's mirrored, doubled x then gives 80 to 100 by 100 to 140. The marker at 500 has no
  // content and adds nothing.
  EXPECT_NEAR(shape.bounds().left, 80, 1e-9);
  EXPECT_NEAR(shape.bounds().bottom, 140, 1e-9);
  EXPECT_TRUE(shape.hit_test(Point{90, 130}));
  // Would lie inside if the mirroring were lost.
  EXPECT_FALSE(shape.hit_test(Point{110, 130}));
  EXPECT_TRUE(shape.hit_test(shape.child("area")));
  EXPECT_FALSE(shape.hit_test(start("leaf"))) << "a clip without content has no box";
}

TEST_F(Frames, AMissingChildOrClassNamesTheClipsPath) {
  Clip& lasting = start("parent").child("lasting");
  EXPECT_THAT([&] { lasting.child("gone"); },
              testing::ThrowsMessage<AssetError>(
                  testing::StartsWith("root.parent.lasting has no child 'gone'")));
  EXPECT_THAT([&] { root.add_child("gone"); },
              testing::ThrowsMessage<AssetError>(testing::HasSubstr("unknown class 'gone'")));
}

}  // namespace
}  // namespace sortie
