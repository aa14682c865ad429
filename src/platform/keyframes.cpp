/*
 * Turns a layer's written values into tracks and works out from them the pose that the layer has
 * on a frame. Each track becomes a sorted list of keys, and a plain value becomes a single key.
 * Keyframes::pose() shifts the frame by the delay, asks the tracks for their values and puts these
 * together. carried_by() joins a limb's pose to that of its parent.
 */
#include "platform/keyframes.h"

namespace sortie {
namespace {

using Kind = DataValue::Kind;
using Ease = double (*)(double);

// Each maps the share of time passed between two keys to the share of change: halfway, "in" gives
// 0.25 and "out" 0.75. Tracks with no ease written use the first entry, so linear must stay in
// front.
constexpr std::pair<std::string_view, Ease> eases[] = {
    {"linear", [](double t) { return t; }},
    {"in", [](double t) { return t * t; }},
    {"out", [](double t) { return t * (2 - t); }},
    {"smooth", [](double t) { return t * t * (3 - 2 * t); }},
    {"hold", [](double) { return 0.0; }},
};

Ease read_ease(const DataValue& value) {
  for (const auto& [name, ease] : eases) {
    if (name == value.as_text()) return ease;
  }
  value.fail("the eases are linear, in, out, smooth and hold");
}

Color to_color(const Track::Value& value) {
  return {static_cast<float>(value[0]), static_cast<float>(value[1]), static_cast<float>(value[2])};
}

size_t items_in(Track::Type type) { return type == Track::Type::point ? 2 : 1; }

Track::Value read_value(const DataValue& value, Track::Type type) {
  if (type == Track::Type::point) {
    if (value.as_list().size() < 2) value.fail("expected [x, y]");
    return {value.items[0].as_number(), value.items[1].as_number()};
  }
  const bool with_ease = value.is(Kind::list) && value.items.size() == 2;
  const DataValue& plain = with_ease ? value.items[0] : value;
  // The result is dropped: this only rejects an unknown name. For a key, the Track constructor
  // reads the ease again.
  if (with_ease) read_ease(value.items[1]);
  if (type == Track::Type::number) return {plain.as_number()};
  const Color color = read_color(plain);
  return {color[0], color[1], color[2]};
}

}  // namespace

Color read_color(const DataValue& value) {
  const std::string text = value.as_text();
  if (text.size() != 7 || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    value.fail("expected a colour such as \"#3fd8ff\"");
  }
  return rgb(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)));
}

Track::Track(const DataValue& layer, std::string_view property, Type type, Value otherwise) {
  const DataValue* written = layer.find(property);
  if (!written || !written->is(Kind::table)) {
    // The null ease is never called: with one key, at() finds no pair to tween between.
    keys_.push_back({1, written ? read_value(*written, type) : otherwise, nullptr});
    return;
  }
  if (written->items.empty()) written->fail("a track needs a key");
  const DataValue* layer_ease = layer.find("ease");
  const Ease usual = layer_ease ? read_ease(*layer_ease) : eases[0].second;
  for (const DataValue& key : written->items) {
    // For a point, [10, 20] has no ease of its own and [10, 20, "out"] has one.
    const bool own_ease = key.is(Kind::list) && key.items.size() > items_in(type);
    keys_.push_back(
        {key.frame_key(), read_value(key, type), own_ease ? read_ease(key.items.back()) : usual});
  }
  // Stable, so that keys on one frame keep their order: the tween before them runs to the first,
  // and the last holds from that frame on, which makes a jump.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Key& a, const Key& b) { return a.frame < b.frame; });
}

Track::Value Track::at(int frame) const {
  const auto next =
      std::find_if(keys_.begin(), keys_.end(), [&](const Key& key) { return key.frame > frame; });
  if (next == keys_.begin()) return next->value;
  const Key& last = *(next - 1);
  if (next == keys_.end()) return last.value;
  // The next key lies after `frame` and the last one does not, so the divisor is at least 1. From
  // 0 at frame 1 to 100 at frame 11, frame 6 has half the time behind it: linear gives 50, "in"
  // 25.
  const double share =
      last.ease(static_cast<double>(frame - last.frame) / (next->frame - last.frame));
  Value value = last.value;
  for (size_t i = 0; i < value.size(); ++i) value[i] += (next->value[i] - value[i]) * share;
  return value;
}

Keyframes::Keyframes(const DataValue& layer)
    : delay_(layer.find("delay") ? layer.find("delay")->as_int() : 0),
      at_(layer, "at", Track::Type::point, {}),
      x_(layer, "x", Track::Type::number, {}),
      y_(layer, "y", Track::Type::number, {}),
      scale_(layer, "scale", Track::Type::number, {1}),
      scale_x_(layer, "scaleX", Track::Type::number, {1}),
      scale_y_(layer, "scaleY", Track::Type::number, {1}),
      rotation_(layer, "rotation", Track::Type::number, {}),
      alpha_(layer, "alpha", Track::Type::number, {1}),
      tint_(layer, "tint", Track::Type::color, {1, 1, 1}),
      flash_(layer, "flash", Track::Type::color, {}) {}

bool Keyframes::constant() const {
  const auto all = {&at_,      &x_,        &y_,     &scale_, &scale_x_,
                    &scale_y_, &rotation_, &alpha_, &tint_,  &flash_};
  return std::all_of(all.begin(), all.end(), [](const Track* track) { return track->constant(); });
}

Pose Keyframes::pose(int frame) const {
  // With a delay of 4, frame 10 reads the tracks at 6.
  frame -= delay_;
  const Track::Value at = at_.at(frame);
  const double scale = scale_.at(frame)[0];
  return {.x = at[0] + x_.at(frame)[0],
          .y = at[1] + y_.at(frame)[0],
          .scale_x = scale * scale_x_.at(frame)[0],
          .scale_y = scale * scale_y_.at(frame)[0],
          .rotation = reduced_angle(rotation_.at(frame)[0]),
          .alpha = alpha_.at(frame)[0],
          .color = {to_color(tint_.at(frame)), to_color(flash_.at(frame))}};
}

Pose carried_by(const Pose& parent, const Pose& limb) {
  const Point joint = parent.matrix().apply(Point{limb.x, limb.y});
  // A parent flipped on one axis reverses the turns inside it: turned by 30, it carries a limb's
  // 20 to 10 instead of 50. Flipped on both axes, it leaves them as they are.
  const bool mirrored = parent.scale_x * parent.scale_y < 0;
  return {.x = joint.x,
          .y = joint.y,
          .scale_x = parent.scale_x * limb.scale_x,
          .scale_y = parent.scale_y * limb.scale_y,
          .rotation = reduced_angle(parent.rotation + (mirrored ? -limb.rotation : limb.rotation)),
          .alpha = parent.alpha * limb.alpha,
          .color = parent.color * limb.color};
}

}  // namespace sortie
