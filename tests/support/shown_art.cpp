#include "support/shown_art.h"

#include <stb_image.h>

#include <cmath>
#include <memory>

namespace sortie {
namespace {

constexpr double shows_at = 0.1;

// The alpha that a quad is drawn with. A glow keeps none in its vertices, and there the brightest
// channel that it multiplies by stands for it, as it does under a tint no darker than that.
double drawn_alpha(const Vertex& vertex) {
  if (vertex.multiply[3] > 0) return vertex.multiply[3] / 255.0;
  return std::max({vertex.multiply[0], vertex.multiply[1], vertex.multiply[2]}) / 255.0;
}

}  // namespace

ShownArt::ShownArt(const Atlas& atlas) {
  for (const AtlasPage& from : atlas.pages()) {
    Page& page = pages_.emplace_back(Page{from.width, from.height, {}});
    page.alpha.resize(static_cast<size_t>(page.width) * static_cast<size_t>(page.height));
    size_t at = 0;
    for (const std::string& band : from.band_files) {
      int width = 0, height = 0, channels = 0;
      const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
          stbi_load(band.c_str(), &width, &height, &channels, 4), stbi_image_free);
      if (!pixels) throw AssetError(band + ": unreadable");
      for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        page.alpha[at++] = pixels.get()[i * 4 + 3];
      }
    }
  }
}

bool ShownArt::in(const DrawList& list, const Rect& box) const {
  for (const Batch& batch : list.batches()) {
    const Rect open = box.clipped(batch.mask);
    if (open.empty()) continue;
    for (size_t quad = batch.first_quad; quad < batch.first_quad + batch.quads; ++quad) {
      if (in_quad(&list.vertices()[quad * 4], batch.page, open)) return true;
    }
  }
  return false;
}

// The quad's corners go round clockwise from its texels' top left.
bool ShownArt::in_quad(const Vertex* corners, int page, const Rect& box) const {
  const double alpha = std::min(drawn_alpha(corners[0]), 1.0);
  if (alpha < shows_at) return false;
  const Point origin = {corners[0].x, corners[0].y};
  const double texels_across = corners[1].u - corners[0].u;
  const double texels_down = corners[3].v - corners[0].v;
  if (texels_across == 0 || texels_down == 0) {  // A fill shows all over.
    Corners shape;
    for (size_t i = 0; i < 4; ++i) shape[i] = {corners[i].x, corners[i].y};
    return meets(shape, box);
  }
  // Stage points per texel, across and down.
  const Point across = {(corners[1].x - origin.x) / texels_across,
                        (corners[1].y - origin.y) / texels_across};
  const Point down = {(corners[3].x - origin.x) / texels_down,
                      (corners[3].y - origin.y) / texels_down};
  const double area = across.x * down.y - across.y * down.x;
  if (area == 0) return false;
  const Page& texels = pages_[static_cast<size_t>(page)];
  // The texels whose middles may lie in the box, from where its corners fall among them.
  double low_u = corners[1].u, high_u = corners[0].u, low_v = corners[3].v, high_v = corners[0].v;
  for (const Point at : {Point{box.left, box.top}, Point{box.right, box.top},
                         Point{box.right, box.bottom}, Point{box.left, box.bottom}}) {
    const double x = at.x - origin.x, y = at.y - origin.y;
    const double u = corners[0].u + (x * down.y - y * down.x) / area;
    const double v = corners[0].v + (across.x * y - across.y * x) / area;
    low_u = std::min(low_u, u), high_u = std::max(high_u, u);
    low_v = std::min(low_v, v), high_v = std::max(high_v, v);
  }
  const int first_u = static_cast<int>(std::floor(std::max<double>(low_u, corners[0].u)));
  const int end_u = static_cast<int>(std::ceil(std::min<double>(high_u, corners[1].u)));
  const int first_v = static_cast<int>(std::floor(std::max<double>(low_v, corners[0].v)));
  const int end_v = static_cast<int>(std::ceil(std::min<double>(high_v, corners[3].v)));
  for (int v = std::max(first_v, 0); v < std::min(end_v, texels.height); ++v) {
    for (int u = std::max(first_u, 0); u < std::min(end_u, texels.width); ++u) {
      const size_t at = static_cast<size_t>(v) * static_cast<size_t>(texels.width) + u;
      if (texels.alpha[at] / 255.0 * alpha < shows_at) continue;
      const double du = u + 0.5 - corners[0].u, dv = v + 0.5 - corners[0].v;
      if (box.contains(
              {origin.x + du * across.x + dv * down.x, origin.y + du * across.y + dv * down.y})) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace sortie
