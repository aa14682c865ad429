/*
 * Finds the pictures in SVG sheets by searching the text for data-box attributes, without parsing
 * the XML. read_pictures() cuts out the tag around each one, checks its attributes and falls back
 * on the sheet's root tag for page and scale. read_art_cells() runs on the finished list and adds
 * a grid of alpha values to the pictures it can match by name and size. Malformed input throws an
 * AssetError that names the file.
 */
#include "platform/pictures.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace sortie {
namespace {

// One opening tag of a sheet.
struct Tag {
  // A view into the sheet's text, from '<' up to the closing '>', so the sheet must outlive the
  // tag.
  std::string_view text;
  std::string source;

  std::optional<std::string> attribute(const std::string& name) const {
    const std::string lead = name + "=\"";
    for (size_t at = text.find(lead); at != std::string_view::npos; at = text.find(lead, at + 1)) {
      // The text starts with '<', so there is a character before any match. Without this check, a
      // search for id would also stop at data-id.
      if (text[at - 1] > ' ') continue;  // The tail of a longer name.
      const size_t start = at + lead.size();
      return std::string(text.substr(start, text.find('"', start) - start));
    }
    return std::nullopt;
  }

  // Commas count as spaces, so "0,0,32,16" reads like "0 0 32 16". Reading stops after `count`
  // numbers; read_pivot() relies on that to leave its closing bracket unread.
  template <size_t count>
  std::array<double, count> numbers(const std::string& name, std::string written) const {
    std::replace(written.begin(), written.end(), ',', ' ');
    std::istringstream in(written);
    std::array<double, count> values{};
    for (double& value : values) {
      if (!(in >> value)) fail(name + " needs " + std::to_string(count) + " number(s)");
    }
    return values;
  }

  double number(const std::string& name, double otherwise) const {
    const auto written = attribute(name);
    return written ? numbers<1>(name, *written)[0] : otherwise;
  }

  [[noreturn]] void fail(const std::string& why) const { throw AssetError(source + ": " + why); }
};

Tag tag_around(const AssetFile& sheet, size_t position) {
  const std::string_view text = sheet.text;
  // rfind() also matches at `position` itself, which the root tag needs, as its position is that
  // of the '<'.
  const size_t open = text.rfind('<', position);
  if (open == std::string_view::npos) throw AssetError(sheet.path + ": not an SVG sheet");
  const auto line = std::count(text.data(), text.data() + open, '\n') + 1;
  return {text.substr(open, text.find('>', open) - open), sheet.path + ":" + std::to_string(line)};
}

Point read_pivot(const Tag& tag) {
  const auto transform = tag.attribute("transform");
  if (!transform) return {};
  const std::string lead = "translate(";
  // The first ')' must be the last character, so "translate(12 -8) scale(2)" is refused rather
  // than read as a plain move.
  if (!transform->starts_with(lead) || transform->find(')') != transform->size() - 1) {
    tag.fail("a picture's transform must be a single translate(x y)");
  }
  const auto [x, y] = tag.numbers<2>("translate", transform->substr(lead.size()));
  return {x, y};
}

PictureInfo read_picture(const Tag& tag, const Tag& sheet) {
  PictureInfo picture;
  picture.source = tag.source;
  picture.id = tag.attribute("id").value_or("");
  if (picture.id.empty()) tag.fail("a picture needs an id");
  // A missing data-box reads as empty text, which then fails for want of four numbers.
  const auto [x, y, w, h] = tag.numbers<4>("data-box", tag.attribute("data-box").value_or(""));
  if (w <= 0 || h <= 0) tag.fail("data-box needs a positive width and height");
  picture.box = Rect::sized(x, y, w, h);
  picture.pivot = read_pivot(tag);
  picture.page = tag.attribute("data-page").value_or(sheet.attribute("data-page").value_or(""));
  picture.scale = tag.number("data-scale", sheet.number("data-scale", picture.scale));
  if (picture.scale <= 0) tag.fail("data-scale must be positive");
  picture.slice = tag.number("data-slice", 0);
  picture.tile = tag.attribute("data-tile") == "true";
  return picture;
}

}  // namespace

Rect PictureInfo::quad(const Rect& layer_box) const {
  if (slice > 0 || tile) return layer_box;
  // Turns soft_edge from texels into the layer's units: 50 texels across a box 100 wide make 2
  // units each, so either side moves out by twice soft_edge.
  const double across = soft_edge * layer_box.width() / texels_across();
  const double down = soft_edge * layer_box.height() / texels_down();
  return {layer_box.left - across, layer_box.top - down, layer_box.right + across,
          layer_box.bottom + down};
}

std::vector<PictureInfo> read_pictures(const std::vector<AssetFile>& sheets) {
  const std::string mark = "data-box=\"";
  std::vector<PictureInfo> pictures;
  std::set<std::string> names;
  for (size_t index = 0; index < sheets.size(); ++index) {
    const AssetFile& sheet = sheets[index];
    const size_t root = sheet.text.find("<svg");
    if (root == std::string::npos) throw AssetError(sheet.path + ": not an SVG sheet");
    const Tag sheet_tag = tag_around(sheet, root);
    const std::string prefix = std::filesystem::path(sheet.path).stem().string() + "/";
    for (size_t at = sheet.text.find(mark); at != std::string::npos;
         at = sheet.text.find(mark, at + 1)) {
      const Tag tag = tag_around(sheet, at);
      PictureInfo picture = read_picture(tag, sheet_tag);
      // The sheet "art/hero.svg" and the id "arm" give "hero/arm". Folders are left out, so sheets
      // with the same file name share one set of names.
      picture.name = prefix + picture.id;
      picture.sheet = index;
      if (!names.insert(picture.name).second) tag.fail("a second picture '" + picture.name + "'");
      pictures.push_back(std::move(picture));
    }
  }
  return pictures;
}

void read_art_cells(const AssetFile& file, std::vector<PictureInfo>& pictures) {
  // Holds views of the names and pointers into the vector, so `pictures` must not grow or be
  // reordered during this call.
  std::map<std::string_view, PictureInfo*> by_name;
  for (PictureInfo& picture : pictures) by_name[picture.name] = &picture;
  std::istringstream in(file.text);
  int line = 0;
  for (std::string text; std::getline(in, text);) {
    ++line;
    std::istringstream words(text);
    std::string entry, name, hex;
    double across = 0, down = 0;
    ArtCells cells;
    words >> entry >> name >> across >> down >> cells.columns >> cells.rows >> hex;
    const auto cell_count = static_cast<size_t>(cells.columns) * static_cast<size_t>(cells.rows);
    // Each cell takes two lowercase hex digits, so 4 columns by 2 rows need exactly 16. A blank
    // line is malformed too.
    if (!words || entry != "cells" || cells.columns <= 0 || cells.rows <= 0 ||
        cells.columns > ArtCells::most_a_side || cells.rows > ArtCells::most_a_side ||
        hex.size() != 2 * cell_count || hex.find_first_not_of("0123456789abcdef") != hex.npos) {
      throw AssetError(file.path + ":" + std::to_string(line) + ": malformed cells");
    }
    const auto found = by_name.find(name);
    if (found == by_name.end()) continue;
    PictureInfo& picture = *found->second;
    // Cells worked out for another size in texels would not line up with the picture, so they are
    // passed over and its present cells stay.
    if (across != picture.texels_across() || down != picture.texels_down()) continue;
    const int least = ArtCells::least_shown(1);
    for (size_t i = 0; i < cell_count; ++i) {
      const auto alpha = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
      cells.alpha.push_back(alpha);
      if (alpha >= least) {
        // Cells run row by row, with one bit to a column: in a grid 4 wide, cell 9 sets bit 1 of
        // row 2.
        cells.shown_whole[i / static_cast<size_t>(cells.columns)] |=
            static_cast<std::uint16_t>(1U << (i % static_cast<size_t>(cells.columns)));
      }
    }
    picture.cells = std::move(cells);
  }
}

}  // namespace sortie
