// What the SVG sheets declare about their pictures (docs/assets.md describes the format).
//
// Only the tags are read, never the drawing: boxes come from the artist's own numbers, so hit
// tests do not depend on a rasteriser and the game ticks without the atlas.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/asset_files.h"
#include "platform/geometry.h"

namespace sortie {

// A picture's quad reaches this many texels past its box, so that a turned edge is smooth.
constexpr double soft_edge = 2;

// Art shows where its texels' alpha, times the alpha that it is drawn with, comes to a tenth; a
// hair less, so that rounding never hides art that just shows.
constexpr double art_shows_at = 0.1 * (1 - 1e-9);

// Where a picture's art can show, as the bake found it: the most alpha of any texel in each cell of
// a coarse grid over its quad, soft edge included. A cell also takes in the texels just around it,
// which filtering blends into it. Much of a picture's quad is clear, and the HUD fades a panel only
// for cells that show. A picture without cells counts as showing all over.
struct ArtCells {
  static constexpr int most_a_side = 16;
  int columns = 0;
  int rows = 0;
  std::vector<std::uint8_t> alpha;  // Row by row from the top left; 255 is opaque.
  // The cells of each row that show where the picture is drawn whole, a bit from the left.
  std::array<std::uint16_t, most_a_side> shown_whole{};

  bool empty() const { return alpha.empty(); }
  // The least alpha of a cell that shows, drawn at this alpha.
  static int least_shown(double drawn_alpha) {
    return static_cast<int>(std::ceil(art_shows_at * 255 / drawn_alpha - 1e-9));
  }
};

struct PictureInfo {
  std::string name;  // "<sheet>/<id>"
  std::string id;
  std::string source;  // "<file>:<line>"
  size_t sheet = 0;    // Index of its file among those read.
  Rect box;            // Around the pivot.
  Point pivot;         // Where the pivot lies on the sheet.
  std::string page;    // The atlas page it is baked into.
  double scale = 3;    // Texels per unit.
  double slice = 0;    // Width of the border that keeps its size when the picture is stretched.
  bool tile = false;   // Drawn right up to its box, so that copies join without a seam.
  ArtCells cells;      // Where the bake is at hand.

  // How many texels it is baked to, across and down.
  double texels_across() const { return std::ceil(box.width() * scale); }
  double texels_down() const { return std::ceil(box.height() * scale); }
  // The quad in which it is drawn into a layer's box: the box and a soft edge, unless it is sliced
  // or tiled, which the draw list draws right up to the box.
  Rect quad(const Rect& layer_box) const;
};

std::vector<PictureInfo> read_pictures(const std::vector<AssetFile>& sheets);

// Gives each picture its cells from the bake's `cells.txt`, which has one line a picture:
//   cells <name> <texels across> <texels down> <columns> <rows> <alpha of each cell in hex>
// A picture that the bake saw at another size has changed since, and keeps none.
void read_art_cells(const AssetFile& file, std::vector<PictureInfo>& pictures);

}  // namespace sortie
