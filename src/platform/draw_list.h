#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/atlas.h"
#include "platform/clip.h"
#include "platform/stage.h"

namespace sortie {

// Colours are premultiplied, and a texel t is drawn as t * multiply + t.alpha * add. Something
// that glows simply has a multiply alpha of 0, so light and paint share one blend mode.
struct Vertex {
  float x, y;  // Stage pixels.
  float u, v;  // Texels.
  std::array<std::uint8_t, 4> multiply;
  std::array<std::uint8_t, 4> add;
};

// A run of quads that one draw call can show.
struct Batch {
  int page;
  Rect mask;
  size_t first_quad;
  size_t quads;
};

// A picture of a clip tree as textured quads, back to front: all that a renderer needs to know.
class DrawList {
 public:
  DrawList(const ClipLibrary& library, const Atlas& atlas) : library_(library), atlas_(atlas) {}

  // Begins a new picture of `view`, for a display with this many pixels to a stage pixel.
  void start(double pixel_scale, const Rect& view = stage_area);
  void add(const Clip& clip) { add(clip, {}, view_); }
  void add(const Clip& clip, const Matrix& placement, const Rect& mask);
  void add_fill(const Rect& box, Color color, double alpha = 1);
  void add_text(const TextContent& text, Point origin);

  const Rect& view() const { return view_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }  // Four a quad, clockwise.
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  // What a clip passes down to everything inside it.
  struct Paint {
    Matrix matrix;
    ColorTransform color;
    double alpha = 1;
    bool glow = false;
    Rect mask;

    Paint within(const Matrix& placement, const ColorTransform& tint, double opacity) const {
      return {matrix * placement, color * tint, alpha * opacity, glow, mask};
    }
  };

  Paint plain_paint(const Matrix& placement) const { return {placement, {}, 1, false, view_}; }
  static Paint under_layer(const Layer& layer, const Clip& owner, const Paint& owners);

  void draw_clip(const Clip& clip, const Paint& outer);
  void draw_content(const Layer& layer, const Paint& paint);
  void draw_picture(size_t picture, const Rect& box, const Paint& paint);
  void draw_sliced(const PictureInfo& picture, const Sprite& sprite, const Rect& box,
                   const Paint& paint);
  void draw_tiled(const PictureInfo& picture, const Sprite& sprite, const Rect& box,
                  const Paint& paint);
  void draw_fill(const FillContent& fill, const Rect& box, const Paint& paint);
  void draw_text(const TextContent& text, const Rect& box, const Paint& paint);
  void draw_quad(const Sprite& sprite, const Rect& box, const Paint& paint,
                 const FillContent& shade);
  void count_quad(int page, const Rect& mask);

  const ClipLibrary& library_;
  const Atlas& atlas_;
  double pixel_scale_ = 1;
  Rect view_ = stage_area;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  bool only_fills_ = false;  // The last batch is not bound to its page yet.
};

}  // namespace sortie
