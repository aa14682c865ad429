#pragma once

#include <array>
#include <vector>

#include "platform/draw_list.h"

namespace sortie {

using Corners = std::array<Point, 4>;  // Clockwise.

// A quad of a draw list as the shape that it covers on the stage, and the box that its batch is
// clipped to: what a test of where art lies checks against.
struct DrawnQuad {
  Corners corners;
  // Where the picture itself lies: a picture's quad reaches two texels past it, along its own
  // sides, so that a turned edge is smooth.
  Corners picture;
  Rect mask;
};

// Those quads of the list that cover some area; a quad keyed flat shows nothing.
std::vector<DrawnQuad> drawn_quads(const DrawList& list);

// Whether some of the shape lies in the box, edges included. It clips the shape by each side of
// the box in turn rather than testing along axes, so that it doesn't share the game's way of
// finding this out.
bool meets(const Corners& shape, const Rect& box);

}  // namespace sortie
