#pragma once

#include <array>
#include <vector>

#include "platform/clip_definition.h"
#include "platform/data_value.h"

namespace sortie {

// Reads "#rrggbb".
Color read_color(const DataValue& value);

// One property of a layer over time: a constant, or keys with tweens between them.
class Track {
 public:
  enum class Type { number, point, color };
  using Value = std::array<double, 3>;

  Track(const DataValue& layer, std::string_view property, Type type, Value otherwise);

  bool constant() const { return keys_.size() == 1; }
  Value at(int frame) const;

 private:
  struct Key {
    int frame;
    Value value;
    double (*ease)(double);  // Shapes the tween to the next key.
  };

  std::vector<Key> keys_;
};

// All the tracks of one layer.
class Keyframes {
 public:
  explicit Keyframes(const DataValue& layer);

  bool constant() const;
  Pose pose(int frame) const;

 private:
  int delay_;
  Track at_, x_, y_, scale_, scale_x_, scale_y_, rotation_, alpha_, tint_, flash_;
};

// Where a limb ends up when `parent` carries it.
Pose carried_by(const Pose& parent, const Pose& limb);

}  // namespace sortie
