// Where the baker put each picture and glyph.
//
// The index, `atlas.txt`, has one entry a line. It is generated and read at every start, so it is
// plain words rather than TOML. Positions are texels.
//   page <width> <height>
//   band <file>                                               (each page's, from the top down)
//   picture <name> <page> <x> <y> <width> <height>
//   font <bold> <texels per em> <page>
//   glyph <x> <y> <width> <height> <left> <top> <advance>     (95 after each font, from the space)
#pragma once

#include <string>
#include <vector>

#include "platform/clip_library.h"
#include "platform/geometry.h"

namespace sortie {

// Every page has a white square here, so that plain fills never force a change of texture.
constexpr Rect atlas_white_area = Rect::sized(0, 0, 16, 16);
// Spare texels on each side of a picture, which keep its neighbours out of the smaller mipmaps.
constexpr int atlas_padding = 4;

// A page is stored as bands of rows, each a PNG with premultiplied alpha. Decoding a whole page at
// once would need twice its size in passing, and that would be the game's peak of memory.
struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<std::string> band_files;
};

struct Sprite {
  int page = 0;
  Rect texels;
};

struct Glyph {
  Rect texels;
  Point offset;  // From the pen on the baseline to the top left corner.
  double advance = 0;
};

// One weight at one size. Text is sharpest unscaled, so several sizes are baked.
struct Font {
  static constexpr char first_letter = ' ';
  static constexpr char last_letter = '~';

  bool bold = false;
  double em = 0;
  int page = 0;
  std::vector<Glyph> glyphs;

  const Glyph& glyph(char letter) const {
    return glyphs[(letter >= first_letter && letter <= last_letter ? letter : '?') - first_letter];
  }
};

class Atlas {
 public:
  // Reads `atlas/` below the folder.
  Atlas(const std::string& asset_folder, const ClipLibrary& library);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  const Sprite& sprite(size_t picture) const { return sprites_[picture]; }
  // The smallest font that need not be enlarged, or else the largest.
  const Font& font(bool bold, double pixels_per_em) const;

 private:
  std::vector<AtlasPage> pages_;
  std::vector<Sprite> sprites_;
  std::vector<Font> fonts_;  // Ascending in size.
};

}  // namespace sortie
