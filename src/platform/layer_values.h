// Reads what a clip file says about one layer, apart from its motion (see keyframes.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/clip_definition.h"
#include "platform/data_value.h"

namespace sortie {

// An entry that is left out reads as empty, or as false.
std::string text_of(const DataValue& table, std::string_view key);
bool flag_of(const DataValue& table, std::string_view key);
// Where a list is expected, a single value may stand without its brackets.
std::vector<DataValue> one_or_many(const DataValue& value);

// The frames on which a layer shows one and the same content.
struct Span {
  static constexpr int open = 0;

  int first = 1;
  int last = open;  // To the clip's end.
  const DataValue* content = nullptr;
};

// A list of contents changes with every frame and a table on its keys; each holds until the next.
std::vector<Span> read_spans(const DataValue& layer);

Rect read_box(const DataValue& value);
TextContent read_text(const DataValue& layer, const DataValue& words);
FillContent read_fill(const DataValue& layer, const DataValue& colors);

}  // namespace sortie
