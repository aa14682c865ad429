/*
 * Steps every clip in the game's library through its whole timeline and draws each frame, to show
 * that all its art can be placed.
 */
#include <gtest/gtest.h>

#include "platform/draw_list.h"
#include "support/test_game.h"

namespace sortie {
namespace {

TEST(Assets, EveryClipShowsEveryFrame) {
  const ClipLibrary& library = game_library();
  const Atlas atlas(IRON_SORTIE_ASSETS, library);
  DrawList list(library, atlas);
  for (const std::string& name : library.names()) {
    Stage stage(library, {}, name);
    for (int frame = 1; frame <= stage.root().total_frames(); ++frame) {
      stage.root().goto_and_stop(frame);
      stage.tick();
      list.start(2, stage_area.grown(600));
      list.add(stage.root());
      for (const Vertex& vertex : list.vertices()) {
        // One sum tests all four, since an infinity or a NaN in any of them leaves it not finite.
        ASSERT_TRUE(std::isfinite(vertex.x + vertex.y + vertex.u + vertex.v))
            << name << " " << frame;
      }
    }
  }
}

}  // namespace
}  // namespace sortie
