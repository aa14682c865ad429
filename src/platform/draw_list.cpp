/*
 * Turns a tree of clips into a list of quads for the renderer, four vertices apiece, grouped into
 * batches that share an atlas page and a mask. start() clears the last list and sets the pixel
 * scale that text needs, so it comes before anything is added. draw_clip then walks the tree and
 * hands down a Paint, which gathers matrix, colour, alpha, glow and mask on the way. Pictures,
 * fills and text are all cut into rectangles that end in draw_quad, which drops what lies outside
 * the mask and appends the rest. The order of the calls is the drawing order.
 */
#include "platform/draw_list.h"

#include <numbers>

#include "platform/text_layout.h"

namespace sortie {
namespace {

// White leaves the texels' own colours as they are.
constexpr FillContent unshaded = {rgb(0xffffff), rgb(0xffffff)};
constexpr Color shadow_color = rgb(0x050a14);
constexpr double shadow_offset = 0.08;  // Ems.
// An outline is the letter in the shadow's colour, drawn around it in eight directions: wide
// enough to part it from yellow or white art, and thin enough that it keeps its own weight.
constexpr double outline_width = 0.07;  // Ems.
// Gives the slanted directions length 1, so all eight copies lie equally far from the letter.
constexpr double diagonal = std::numbers::sqrt2 / 2;
constexpr Point outline_directions[] = {
    {1, 0},  {diagonal, diagonal},   {0, 1},  {-diagonal, diagonal},
    {-1, 0}, {-diagonal, -diagonal}, {0, -1}, {diagonal, -diagonal}};
// Every page has a white area, so a fill goes with whatever page its neighbours use.
constexpr int any_page = -1;

std::uint8_t to_byte(double share) {
  // Adding a half before the cut rounds to the nearest byte: 0.5 becomes 128.
  return static_cast<std::uint8_t>(std::clamp(share, 0.0, 1.0) * 255 + 0.5);  // NOLINT
}

// The four lines that cut a side into border, middle and border.
std::array<double, 4> cuts(double from, double to, double border) {
  // Keeps the lines from crossing on a short side: from 0 to 10 with a border of 8 gives 0, 5, 5,
  // 10, and the middle has no width.
  border = std::min(border, (to - from) / 2);
  return {from, from + border, to - border, to};
}

}  // namespace

void DrawList::start(double pixel_scale, const Rect& view) {
  pixel_scale_ = pixel_scale;
  view_ = view;
  vertices_.clear();
  batches_.clear();
}

void DrawList::add(const Clip& clip, const Matrix& placement, const Rect& mask) {
  draw_clip(clip, {placement, {}, 1, false, mask});
}

void DrawList::add_fill(const Rect& box, Color color, double alpha) {
  draw_fill({color, color}, box, plain_paint({}).within({}, {}, alpha));
}

void DrawList::add_text(const TextContent& text, Point origin) {
  draw_text(text, {}, plain_paint(Matrix::placing(origin.x, origin.y, 1, 1, 0)));
}

DrawList::Paint DrawList::under_layer(const Layer& layer, const Clip& owner, const Paint& owners) {
  Paint paint = owners;
  // Glow passes down: once a layer sets it, what lies below cannot turn it off.
  paint.glow = paint.glow || layer.glow;
  if (const Clip* mask = layer.mask.empty() ? nullptr : owner.find(layer.mask)) {
    // The mask works as the rectangle around the masking clip, cut to the mask already in force,
    // so nested masks can only narrow. If the clip has no such child at the moment, the outer mask
    // stays as it is.
    paint.mask = paint.mask.clipped(mask->bounds_under(owners.matrix * mask->matrix()));
  }
  return paint;
}

void DrawList::draw_clip(const Clip& clip, const Paint& outer) {
  // Skips the children too.
  if (clip.alpha <= 0) return;
  const Paint paint = outer.within(clip.matrix(), clip.color_transform(), clip.alpha);
  if (const Layer* own = clip.layer()) {
    if (std::holds_alternative<TextContent>(own->content)) {
      // Takes the text from the field itself and not from the layer, but keeps the layer's box.
      // The cast relies on a clip with text content being a TextField.
      return draw_text(static_cast<const TextField&>(clip).content(), own->box, paint);
    }
    // Drawn before the children, and therefore behind them.
    draw_content(*own, paint);
  }

  // The children stand in the order of their layers, with those added by code in between.
  auto child = clip.children().begin();
  const auto end = clip.children().end();
  for (const Layer* layer : clip.definition().frame(clip.current_frame()).layers) {
    // Merges two lists that must be in the same order. Children without a layer were added by code
    // and are drawn as soon as they are next. With children A, added, B and layers A, B, the
    // second layer first draws the added one and then B.
    if (layer->is_child()) {
      while (child != end && !(*child)->layer()) draw_clip(**child++, paint);
      // The layer's child may be gone; the layer is then passed over and the waiting child is kept
      // for a later one.
      if (child != end && (*child)->layer() == layer) {
        draw_clip(**child++, under_layer(*layer, clip, paint));
      }
    } else if (const Pose& pose = layer->pose(clip.current_frame()); pose.alpha > 0) {
      // Art on the timeline has no clip object of its own, so its pose comes straight from the
      // definition.
      draw_content(*layer,
                   under_layer(*layer, clip, paint).within(pose.placed, pose.color, pose.alpha));
    }
  }
  while (child != end) draw_clip(**child++, paint);
}

void DrawList::draw_content(const Layer& layer, const Paint& paint) {
  // Content that is itself a clip matches none of these branches and draws nothing here; its
  // layers are drawn by draw_clip.
  if (const auto* picture = std::get_if<PictureContent>(&layer.content)) {
    draw_picture(picture->picture, layer.box, paint);
  } else if (const auto* fill = std::get_if<FillContent>(&layer.content)) {
    draw_fill(*fill, layer.box, paint);
  } else if (const auto* text = std::get_if<TextContent>(&layer.content)) {
    draw_text(*text, layer.box, paint);
  }
}

void DrawList::draw_picture(size_t picture, const Rect& box, const Paint& paint) {
  const PictureInfo& info = library_.pictures()[picture];
  const Sprite& sprite = atlas_.sprite(picture);
  // Slicing takes precedence over tiling. Both use the bare texels, since their pieces meet edge
  // to edge; the plain case below takes in the soft edge around the sprite.
  if (info.slice > 0) return draw_sliced(info, sprite, box, paint);
  if (info.tile) return draw_tiled(info, sprite, box, paint);
  draw_quad({sprite.page, sprite.texels.grown(soft_edge)}, info.quad(box), paint, unshaded);
}

void DrawList::draw_sliced(const PictureInfo& picture, const Sprite& sprite, const Rect& box,
                           const Paint& paint) {
  const Rect& texels = sprite.texels;
  // The border has a fixed size in the box while the middle stretches. With a slice of 8 and a
  // scale of 2, a box 100 wide is cut at 0, 8, 92, 100, and a sprite 40 texels wide at 0, 16, 24,
  // 40.
  const auto xs = cuts(box.left, box.right, picture.slice);
  const auto ys = cuts(box.top, box.bottom, picture.slice);
  const auto us = cuts(texels.left, texels.right, picture.slice * picture.scale);
  const auto vs = cuts(texels.top, texels.bottom, picture.slice * picture.scale);
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      draw_quad({sprite.page, {us[column], vs[row], us[column + 1], vs[row + 1]}},
                {xs[column], ys[row], xs[column + 1], ys[row + 1]}, paint, unshaded);
    }
  }
}

void DrawList::draw_tiled(const PictureInfo& picture, const Sprite& sprite, const Rect& box,
                          const Paint& paint) {
  // Both sizes must be above zero for the loops to end. Tiles start at the top left and the last
  // ones are cut: at a width of 30 in a box of 100, the fourth runs from 90 to 100 and shows a
  // third of the texels.
  const double width = picture.box.width();
  const double height = picture.box.height();
  for (int row = 0; row * height < box.height(); ++row) {
    for (int column = 0; column * width < box.width(); ++column) {
      const Rect tile =
          box.clipped({box.left + column * width, box.top + row * height,
                       box.left + (column + 1) * width, box.top + (row + 1) * height});
      const Rect texels = Rect::sized(sprite.texels.left, sprite.texels.top,
                                      sprite.texels.width() * tile.width() / width,
                                      sprite.texels.height() * tile.height() / height);
      draw_quad({sprite.page, texels}, tile, paint, unshaded);
    }
  }
}

void DrawList::draw_fill(const FillContent& fill, const Rect& box, const Paint& paint) {
  // All four corners sample the same white point, so the colour comes from the shade alone.
  const Point white = atlas_white_area.center();
  draw_quad({any_page, Rect::sized(white.x, white.y, 0, 0)}, box, paint, fill);
}

void DrawList::draw_text(const TextContent& text, const Rect& box, const Paint& paint) {
  // The font is picked for the size at which the letters appear on the screen, judged by the
  // matrix's c and d.
  const double zoom = std::hypot(paint.matrix.c, paint.matrix.d);
  const Font& font = atlas_.font(text.bold, text.size * zoom * pixel_scale_);
  // Converts the font's pixels into the text's units: at size 12 and an em of 48 it is 0.25, so an
  // advance of 24 moves the pen by 6.
  const double unit = text.size / font.em;
  const std::vector<TextLine> lines = lay_out(text, box, font);
  const auto write = [&](Point offset, Color color) {
    for (const TextLine& line : lines) {
      Point pen = {line.pen.x + offset.x, line.pen.y + offset.y};
      for (const char letter : line.letters) {
        const Glyph& glyph = font.glyph(letter);
        const Rect place = Rect::sized(pen.x + glyph.offset.x * unit, pen.y + glyph.offset.y * unit,
                                       glyph.texels.width() * unit, glyph.texels.height() * unit);
        if (letter != ' ') draw_quad({font.page, glyph.texels}, place, paint, {color, color});
        pen.x += glyph.advance * unit;
      }
    }
  };
  // Shadow, outline and letters are written in this order because later quads cover earlier ones.
  // A letter with both effects takes ten quads: one for the shadow, eight for the outline and one
  // for itself.
  if (text.shadow) write({shadow_offset * text.size, shadow_offset * text.size}, shadow_color);
  if (text.outline) {
    for (const Point direction : outline_directions) {
      const double reach = outline_width * text.size;
      write({direction.x * reach, direction.y * reach}, shadow_color);
    }
  }
  write({}, text.color);
}

// Must run before the quad's vertices are appended, since a new batch takes their present number
// as its start.
void DrawList::count_quad(int page, const Rect& mask) {
  // A fill joins any batch with its mask, and a batch of fills adopts the page of the first
  // picture or letter that follows. Fill, page 2, fill, page 3 under one mask makes two batches:
  // the first three quads, then the last.
  if (batches_.empty() || batches_.back().mask != mask ||
      (page != any_page && page != batches_.back().page && !only_fills_)) {
    batches_.push_back({0, mask, vertices_.size() / 4, 0});
    only_fills_ = true;
  }
  if (page != any_page) {
    batches_.back().page = page;
    only_fills_ = false;
  }
  ++batches_.back().quads;
}

void DrawList::draw_quad(const Sprite& sprite, const Rect& box, const Paint& paint,
                         const FillContent& shade) {
  // Returns before anything is counted, so the batches and the vertices stay in step.
  if (paint.mask.empty() || !paint.matrix.apply(box).touches(paint.mask)) return;
  count_quad(sprite.page, paint.mask);

  const double alpha = std::min(paint.alpha, 1.0);
  Vertex vertex{};
  const auto take_color = [&](const Color& color) {
    for (size_t i = 0; i < color.size(); ++i) {
      // The colours are stored already multiplied by alpha.
      vertex.multiply[i] = to_byte(color[i] * paint.color.multiply[i] * alpha);
      vertex.add[i] = to_byte(paint.color.add[i] * alpha);
    }
    // In premultiplied blending, an alpha of zero hides nothing of the background, so the colour
    // is added to it as light.
    vertex.multiply[3] = paint.glow ? 0 : to_byte(alpha);
  };
  const auto corner = [&](double x, double y, double u, double v) {
    const Point place = paint.matrix.apply(Point{x, y});
    vertex.x = static_cast<float>(place.x);
    vertex.y = static_cast<float>(place.y);
    vertex.u = static_cast<float>(u);
    vertex.v = static_cast<float>(v);
    vertices_.push_back(vertex);
  };
  const Rect& texels = sprite.texels;
  take_color(shade.top);
  corner(box.left, box.top, texels.left, texels.top);
  corner(box.right, box.top, texels.right, texels.top);
  // The one vertex is reused and copied on each push, so the top corners already have their
  // colour. A different bottom colour makes a gradient down the box.
  if (shade.bottom != shade.top) take_color(shade.bottom);
  corner(box.right, box.bottom, texels.right, texels.bottom);
  corner(box.left, box.bottom, texels.left, texels.bottom);
}

}  // namespace sortie
