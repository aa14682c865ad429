#include "platform/text_layout.h"

namespace sortie {
namespace {

// Both in ems. Lines are centred on their capitals, which is what the eye takes for the middle.
constexpr double line_height = 1.25;
constexpr double capital_height = 0.65;

// The longest run of whole words from the start that fits; at least one word.
TextLine first_line(std::string_view letters, double room, double unit, const Font& font) {
  TextLine fitting;
  double width = 0;
  for (size_t i = 0;; ++i) {
    const bool ends = i == letters.size() || letters[i] == '\n';
    if (ends || letters[i] == ' ') {
      if (width > room && !fitting.letters.empty()) return fitting;
      fitting.letters = letters.substr(0, i);
      fitting.width = width;
      if (ends) return fitting;
    }
    width += font.glyph(letters[i]).advance * unit;
  }
}

}  // namespace

std::vector<TextLine> lay_out(const TextContent& text, const Rect& box, const Font& font) {
  const double room = box.empty() ? Rect::far : box.width();
  std::vector<TextLine> lines;
  for (std::string_view rest = text.text; !rest.empty();) {
    lines.push_back(first_line(rest, room, text.size / font.em, font));
    rest.remove_prefix(std::min(lines.back().letters.size() + 1, rest.size()));
  }

  const Rect area = box.empty() ? Rect::sized(0, 0, 0, 0) : box;
  const double step = line_height * text.size;
  const double spare = area.height() - step * static_cast<double>(lines.size());
  double baseline =
      area.top + spare * text.vertical_align + (step + capital_height * text.size) / 2;
  for (TextLine& line : lines) {
    line.pen = {area.left + (area.width() - line.width) * text.align, baseline};
    baseline += step;
  }
  return lines;
}

}  // namespace sortie
