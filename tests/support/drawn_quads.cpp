/*
 * Reads a finished draw list back as shapes on the stage and tests such shapes against boxes. Each
 * quad is taken from its four vertices, once as drawn and once with the soft edge taken off, and
 * carries the mask of its batch. The overlap test works on any of these corners and needs no draw
 * list.
 */
#include "support/drawn_quads.h"

#include <cmath>
#include <utility>

namespace sortie {
namespace {

// The corners moved in by the soft edge, which a quad of more than a few texels has.
Corners picture_within(const Vertex* corners) {
  const auto texels = [&](size_t a, size_t b) {
    return std::hypot(corners[a].u - corners[b].u, corners[a].v - corners[b].v);
  };
  // The share of a side that two texels make up: a side of 20 texels gives 0.1, so its corners
  // move in by a tenth of its length. Sides of four texels or fewer stay whole, or the two ends
  // would meet or cross.
  const auto edge = [](double texels) { return texels > 4 ? 2 / texels : 0; };
  const double across = edge(texels(0, 1)), down = edge(texels(0, 3));
  Corners picture;
  for (size_t i = 0; i < 4; ++i) {
    const Vertex& at = corners[i];
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3; 3 - i pairs 0 with 3 and 1 with 2. Each
    // corner thus finds its neighbour along both sides.
    const Vertex& beside = corners[i ^ 1];  // The corners go round clockwise.
    const Vertex& below = corners[3 - i];
    picture[i] = {at.x + across * (beside.x - at.x) + down * (below.x - at.x),
                  at.y + across * (beside.y - at.y) + down * (below.y - at.y)};
  }
  return picture;
}

}  // namespace

std::vector<DrawnQuad> drawn_quads(const DrawList& list) {
  std::vector<DrawnQuad> quads;
  for (const Batch& batch : list.batches()) {
    for (size_t quad = batch.first_quad; quad < batch.first_quad + batch.quads; ++quad) {
      const Vertex* corners = &list.vertices()[quad * 4];
      DrawnQuad drawn{.picture = picture_within(corners), .mask = batch.mask};
      double twice_area = 0;
      for (size_t i = 0; i < 4; ++i) {
        const Vertex& next = corners[(i + 1) % 4];
        drawn.corners[i] = {corners[i].x, corners[i].y};
        // The shoelace sum, whose sign depends on the winding; hence the absolute value below.
        twice_area +=
            static_cast<double>(corners[i].x) * next.y - static_cast<double>(next.x) * corners[i].y;
      }
      if (std::abs(twice_area) > 1e-6) quads.push_back(drawn);
    }
  }
  return quads;
}

bool meets(const Corners& shape, const Rect& box) {
  struct Side {
    double Point::*axis;
    double at;
    double outwards;  // The sign of what lies outside.
  };
  const Side sides[] = {{&Point::x, box.left, -1},
                        {&Point::x, box.right, 1},
                        {&Point::y, box.top, -1},
                        {&Point::y, box.bottom, 1}};
  std::vector<Point> kept(shape.begin(), shape.end());
  for (const Side& side : sides) {
    std::vector<Point> within;
    for (size_t i = 0; i < kept.size(); ++i) {
      const Point a = kept[i];
      const Point b = kept[(i + 1) % kept.size()];
      // Positive beyond the side, zero on it, negative within. For a left side at 10, x = 4 gives
      // 6 and x = 13 gives -3; the share is 6 / 9, and the cut lands on x = 10.
      const double out_a = side.outwards * (a.*side.axis - side.at);
      const double out_b = side.outwards * (b.*side.axis - side.at);
      if (out_a <= 0) within.push_back(a);
      // Strict on both ends, so a corner exactly on the side is kept once by the test above and
      // not added again as a crossing.
      if ((out_a < 0 && out_b > 0) || (out_a > 0 && out_b < 0)) {
        const double share = out_a / (out_a - out_b);
        within.push_back({a.x + share * (b.x - a.x), a.y + share * (b.y - a.y)});
      }
    }
    if (within.empty()) return false;
    kept = std::move(within);
  }
  return true;
}

}  // namespace sortie
