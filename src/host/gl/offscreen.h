#pragma once

#include <memory>
#include <string>

#include "host/gl/renderer.h"

namespace sortie {

// The game's renderer on a surface that needs no display, for tools, screenshots and benchmarks.
class Offscreen {
 public:
  Offscreen(const Atlas& atlas, int width, int height);
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;
  ~Offscreen();

  // Returns when the picture is complete.
  void draw(const DrawList& list, Quality quality);
  void save_png(const std::string& path) const;

 private:
  int width_;
  int height_;
  void* display_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace sortie
