#pragma once

#include <string_view>
#include <vector>

#include "platform/atlas.h"
#include "platform/clip_definition.h"

namespace sortie {

struct TextLine {
  std::string_view letters;
  Point pen;  // The left end of its baseline.
  double width = 0;
};

// Breaks a text into lines that fit the box and aligns them in it. With an empty box only '\n'
// breaks a line, and the text is aligned on the origin.
std::vector<TextLine> lay_out(const TextContent& text, const Rect& box, const Font& font);

}  // namespace sortie
