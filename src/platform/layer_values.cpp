/*
 * Reads a layer's frames, contents, box, text and fill out of its table, and reports a value that
 * does not fit through that value's fail(). read_spans() joins the layer's range of frames with
 * its one content entry and splits the range where the content changes. The spans point into the
 * layer's own data, so that has to outlive them.
 */
#include "platform/layer_values.h"

#include "platform/keyframes.h"

namespace sortie {
namespace {

using Kind = DataValue::Kind;

Span read_span(const DataValue& layer) {
  Span span;
  const DataValue* frames = layer.find("frames");
  if (!frames) return span;
  const std::vector<DataValue> ends = one_or_many(*frames);
  if (ends.empty() || ends.size() > 2) frames->fail("expected a frame or [first, last]");
  span.first = ends.front().as_int();
  const bool open = ends.back().as_text() == "end";
  // A single frame is both front and back, so 5 gives 5 to 5. [3, "end"] leaves `last` at open,
  // which is 0, and so the order check below has to skip it.
  if (!open) span.last = ends.back().as_int();
  if (span.first < 1 || (!open && span.last < span.first)) frames->fail("not a span of frames");
  return span;
}

const DataValue* content_of(const DataValue& layer) {
  const DataValue* content = nullptr;
  for (const char* key : {"clip", "picture", "text", "fill"}) {
    const DataValue* found = layer.find(key);
    if (found && content) found->fail("the layer already has '" + content->key + "'");
    if (found) content = found;
  }
  return content;
}

double read_alignment(const DataValue& value, const std::array<std::string, 3>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    // The position in `names` gives 0, 0.5 or 1, so the names must run from the near edge to the
    // far one.
    if (value.as_text() == names[i]) return 0.5 * static_cast<double>(i);
  }
  value.fail("expected " + names[0] + ", " + names[1] + " or " + names[2]);
}

}  // namespace

std::string text_of(const DataValue& table, std::string_view key) {
  const DataValue* value = table.find(key);
  return value ? value->as_text() : "";
}

bool flag_of(const DataValue& table, std::string_view key) {
  const DataValue* value = table.find(key);
  return value && value->as_flag();
}

std::vector<DataValue> one_or_many(const DataValue& value) {
  return value.is(Kind::list) ? value.items : std::vector<DataValue>{value};
}

std::vector<Span> read_spans(const DataValue& layer) {
  const Span whole = read_span(layer);
  const DataValue* content = content_of(layer);
  // The list in a fill holds the colours of one fill, not contents for successive frames, so it
  // stays in one span.
  if (!content || content->key == "fill" || content->items.empty()) {
    return {{whole.first, whole.last, content}};
  }
  std::vector<Span> spans;
  for (const DataValue& item : content->items) {
    const int next = whole.first + static_cast<int>(spans.size());
    const int first = content->is(Kind::list) ? next : item.frame_key();
    // `open` is 0, so without the test for it every start would count as past the end.
    if (first < whole.first || (whole.last != Span::open && first > whole.last)) {
      item.fail("outside the layer's frames");
    }
    // Points at the item inside the layer, which is why this loop does not go through
    // one_or_many(): that returns copies.
    spans.push_back({first, whole.last, &item});
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.first < b.first; });
  // Needs the sorted order. With keys 10 and 4 in a layer of frames 1 to 20, the spans become 4 to
  // 9 and 10 to 20, and frames 1 to 3 show nothing.
  for (size_t i = 1; i < spans.size(); ++i) spans[i - 1].last = spans[i].first - 1;
  return spans;
}

Rect read_box(const DataValue& value) {
  const auto& n = value.as_list();
  if (n.size() != 4 || n[2].as_number() < 0 || n[3].as_number() < 0) {
    value.fail("expected [x, y, width, height]");
  }
  return Rect::sized(n[0].as_number(), n[1].as_number(), n[2].number, n[3].number);
}

TextContent read_text(const DataValue& layer, const DataValue& words) {
  TextContent text;
  text.text = words.as_text();
  for (const char letter : text.text) {
    // Bytes beyond ASCII fail whether char is signed or not: they are either negative or above
    // '~'.
    if (letter != '\n' && (letter < ' ' || letter > '~')) words.fail("the font has ASCII only");
  }
  if (const DataValue* size = layer.find("size")) text.size = size->as_number();
  if (const DataValue* color = layer.find("color")) text.color = read_color(*color);
  if (const DataValue* align = layer.find("align")) {
    text.align = read_alignment(*align, {"left", "center", "right"});
  }
  if (const DataValue* align = layer.find("valign")) {
    text.vertical_align = read_alignment(*align, {"top", "middle", "bottom"});
  }
  text.bold = flag_of(layer, "bold");
  text.shadow = flag_of(layer, "shadow");
  text.outline = flag_of(layer, "outline");
  return text;
}

FillContent read_fill(const DataValue& layer, const DataValue& colors) {
  const std::vector<DataValue> ends = one_or_many(colors);
  if (ends.empty() || ends.size() > 2) colors.fail("expected a colour or [top, bottom]");
  if (!layer.find("box")) colors.fail("a fill needs a box");
  // A single colour is both front and back, which makes the fill even.
  return {read_color(ends.front()), read_color(ends.back())};
}

}  // namespace sortie
