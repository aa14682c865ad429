#pragma once

#include <vector>

#include "platform/atlas.h"
#include "platform/draw_list.h"

namespace sortie {

// Where a view lies on a display: as large as fits, in the middle. All in the display's pixels.
struct Letterbox {
  Letterbox(int display_width, int display_height, const Rect& view = stage_area);

  Point to_view(Point pixel) const { return {(pixel.x - left) / scale, (pixel.y - top) / scale}; }

  double scale;
  int width, height, left, top;
};

// Shows draw lists with OpenGL ES 2, which in a browser is WebGL. The context must be current for
// as long as the renderer lives.
class Renderer {
 public:
  explicit Renderer(const Atlas& atlas);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  void draw(const DrawList& list, int display_width, int display_height, Quality quality);

 private:
  void upload(const DrawList& list);
  void bind_page(int index, Quality quality);

  const Atlas& atlas_;
  std::vector<unsigned> textures_;  // By page; 0 until it is needed.
  unsigned program_;
  int view_;
  int texel_size_;
  unsigned index_buffer_;
  unsigned vertex_buffer_ = 0;
};

}  // namespace sortie
