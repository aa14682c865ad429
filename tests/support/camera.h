#pragma once

#include <string>

#include "host/gl/offscreen.h"
#include "platform/draw_list.h"
#include "support/test_game.h"

namespace sortie {

// Takes screenshots with the game's own renderer and no display. One may exist at a time.
class Camera {
 public:
  explicit Camera(int width = 1200) : width_(width), surface_(atlas_, width, width / 2) {}

  void shoot(const Stage& stage, const std::string& png_path) {
    list_.start(width_ / stage_area.width());
    list_.add(stage.root());
    surface_.draw(list_, stage.quality);
    surface_.save_png(png_path);
  }

 private:
  int width_;
  Atlas atlas_{IRON_SORTIE_ASSETS, game_library()};
  DrawList list_{game_library(), atlas_};
  Offscreen surface_;
};

}  // namespace sortie
