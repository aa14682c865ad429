// What the SVG sheets declare about their pictures (docs/assets.md describes the format).
//
// Only the tags are read, never the drawing: boxes come from the artist's own numbers, so hit
// tests do not depend on a rasteriser and the game ticks without the atlas.
#pragma once

#include <string>
#include <vector>

#include "platform/asset_files.h"
#include "platform/geometry.h"

namespace sortie {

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
};

std::vector<PictureInfo> read_pictures(const std::vector<AssetFile>& sheets);

}  // namespace sortie
