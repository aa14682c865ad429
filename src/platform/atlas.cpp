/*
 * Parses the index word by word into pages, fonts and a map of pictures by name, then stores the
 * sprites in the library's picture order, so that a picture's index finds its sprite directly.
 * Entries lean on earlier ones: a band joins the last page, a glyph the last font.
 */
#include "platform/atlas.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace sortie {
namespace {

Rect read_texels(std::istream& in) {
  int x = 0, y = 0, width = 0, height = 0;
  in >> x >> y >> width >> height;
  return Rect::sized(x, y, width, height);
}

}  // namespace

Atlas::Atlas(const std::string& asset_folder, const ClipLibrary& library) {
  const std::string folder = asset_folder + "/atlas/";
  const AssetFile index = read_asset(folder + "atlas.txt");
  std::istringstream in(index.text);
  std::map<std::string, Sprite> by_name;
  // Only a page already read may be referred to. After two pages, 1 passes and 2 fails the stream,
  // which the check at the end of the loop turns into an error.
  const auto read_page = [&] {
    size_t page = 0;
    if (in >> page && page >= pages_.size()) in.setstate(std::ios::failbit);
    return static_cast<int>(page);
  };
  for (std::string entry, name; in >> entry;) {
    if (entry == "page") {
      AtlasPage& page = pages_.emplace_back();
      in >> page.width >> page.height;
    } else if (entry == "band" && !pages_.empty() && in >> name) {
      const std::string& file = pages_.back().band_files.emplace_back(folder + name);
      if (!std::filesystem::exists(file)) throw AssetError(file + ": missing");
    } else if (entry == "picture" && in >> name) {
      by_name[name].page = read_page();
      by_name[name].texels = read_texels(in);
    } else if (entry == "font") {
      Font& font = fonts_.emplace_back();
      in >> font.bold >> font.em;
      font.page = read_page();
    } else if (entry == "glyph" && !fonts_.empty()) {
      Glyph& glyph = fonts_.back().glyphs.emplace_back();
      glyph.texels = read_texels(in);
      in >> glyph.offset.x >> glyph.offset.y >> glyph.advance;
    } else {
      in.setstate(std::ios::failbit);
    }
    if (!in) throw AssetError(index.path + ": malformed '" + entry + "' entry");
  }
  // From 32 to 126 makes 95 glyphs. Font::glyph() indexes without a check, so it relies on this.
  const auto whole = [](const Font& font) {
    return font.glyphs.size() == Font::last_letter - Font::first_letter + 1;
  };
  if (fonts_.empty() || !std::all_of(fonts_.begin(), fonts_.end(), whole)) {
    throw AssetError(index.path + ": a font is incomplete");
  }
  for (const PictureInfo& picture : library.pictures()) {
    const auto found = by_name.find(picture.name);
    if (found == by_name.end()) {
      throw AssetError(index.path + ": '" + picture.name + "' is not baked");
    }
    sprites_.push_back(found->second);
  }
}

// With sizes 12, 24 and 48 in one weight, 20 gets 24 and 60 gets 48.
const Font& Atlas::font(bool bold, double pixels_per_em) const {
  const Font* best = &fonts_.front();
  for (const Font& font : fonts_) {
    if (font.bold != bold) continue;
    best = &font;
    if (font.em >= pixels_per_em) break;
  }
  return *best;
}

}  // namespace sortie
