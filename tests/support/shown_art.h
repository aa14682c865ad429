#pragma once

#include <vector>

#include "support/drawn_quads.h"

namespace sortie {

// Where the art of a draw list shows, texel by texel: a texel of a quad shows where its alpha,
// times the alpha that the quad is drawn with, comes to a tenth. It reads the baked pages
// themselves, so that it doesn't share the game's coarse cells.
class ShownArt {
 public:
  explicit ShownArt(const Atlas& atlas);

  // Whether a texel of the list that shows has its middle in the box, within its batch's mask.
  bool in(const DrawList& list, const Rect& box) const;

 private:
  struct Page {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;
  };

  bool in_quad(const Vertex* corners, int page, const Rect& box) const;

  std::vector<Page> pages_;
};

}  // namespace sortie
