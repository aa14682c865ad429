#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip_definition.h"
#include "platform/geometry.h"

namespace sortie {

class Clip;
class Stage;
class TextField;

// A number that the parent's timeline animates until code assigns it; from then on it is the
// code's. Reads and writes like a double.
template <bool is_angle>
class BasicProperty {
 public:
  explicit BasicProperty(double value) : value_(value) {}
  BasicProperty(const BasicProperty&) = default;

  operator double() const { return value_; }  // NOLINT(google-explicit-constructor)

  BasicProperty& operator=(double value) {
    value_ = is_angle ? reduced_angle(value) : value;
    set_by_code_ = true;
    return *this;
  }
  BasicProperty& operator=(const BasicProperty& other) { return *this = other.value_; }
  BasicProperty& operator+=(double change) { return *this = value_ + change; }
  BasicProperty& operator-=(double change) { return *this = value_ - change; }

 private:
  friend class Clip;

  void animate(double value) {
    if (!set_by_code_) value_ = value;
  }

  double value_;
  bool set_by_code_ = false;
};

using Property = BasicProperty<false>;
using AngleProperty = BasicProperty<true>;  // Reduced to -180..180 when set.

// What every clip is constructed from. A class passes it on to its base and need not look inside.
struct ClipInit {
  Stage& stage;
  const ClipDefinition& definition;
  Clip* parent;
  const Layer* layer;  // Where the parent's timeline places it; null when code adds it.
};

using HandlerId = long long;

// One object on the stage: a timeline of numbered frames, from 1, with the children placed on
// them. A clip that decides something is a subclass that overrides on_frame().
//
// The children of frame 1 exist before a subclass is constructed, so those that stay for good can
// be bound as members: `Clip& hit_area = child("hit_area");`. Children that come and go with the
// frames must be looked up each time.
//
// A clip taken off the stage lives until the end of that frame, so code may remove the very clip
// that it runs in and carry on.
class Clip {
 public:
  explicit Clip(const ClipInit& init);
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  virtual ~Clip();

  // Placement in the parent. Alpha 0 hides a clip but leaves its box.
  Property x{0};
  Property y{0};
  Property scaleX{1};
  Property scaleY{1};
  AngleProperty rotation{0};
  Property alpha{1};

  Point position() const { return {x, y}; }
  void move_to(Point point);
  void set_visible(bool visible) { alpha = visible ? 1 : 0; }
  const ColorTransform& color_transform() const { return color_; }
  void set_color_transform(const ColorTransform& color);

  // The timeline. A jump runs the target's script at once and cancels a script still pending; a
  // jump to the frame already shown only sets playing or stopped. Frames out of range are clamped.
  int current_frame() const { return frame_; }
  int total_frames() const { return definition_.length(); }
  bool playing() const { return playing_; }
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void goto_and_play(int frame) { jump(frame, true); }
  void goto_and_stop(int frame) { jump(frame, false); }

  // Named children. A path such as "window.main.btn_yes" reaches further down. Asking for one
  // that is not there, or is of another class, throws AssetError.
  Clip* find(std::string_view path) const;
  Clip& child(std::string_view path) const;
  template <class T>
  T& child(std::string_view path) const {
    return child(path).as<T>();
  }
  TextField& text(std::string_view path) const;
  template <class T>
  T& as() {
    if (T* typed = dynamic_cast<T*>(this)) return *typed;
    fail("is not of the class that the code expects");
  }

  // Creates a clip by its class name, on top or at an index among the children (0 is the bottom).
  // Its frame 1 script runs later in this frame, when the caller has set its fields.
  template <class T = Clip>
  T& add_child(std::string_view class_name, std::optional<size_t> index = std::nullopt) {
    return add(class_name, index).as<T>();
  }
  void remove_child(Clip& child);
  const std::vector<std::unique_ptr<Clip>>& children() const { return children_; }

  // The box around everything inside, hidden children included; empty without content.
  Rect bounds() const;  // In stage coordinates.
  Rect bounds_under(const Matrix& placement) const;
  bool hit_test(Point stage_point) const { return bounds().contains(stage_point); }
  bool hit_test(const Clip& other) const { return bounds().touches(other.bounds()); }
  // How far from its origin, in its own units, the pictures, fills and texts of the clip itself
  // reach on the frame shown, those of its children aside; FrameDefinition::no_reach for none.
  double own_reach() const { return own_reach_; }
  Matrix matrix() const {  // As Matrix::placing() has it.
    if (rotation == 0) return Matrix::placing(x, y, scaleX, scaleY, 0);
    if (rotation != turned_by_) {
      turned_by_ = rotation;
      cos_ = std::cos(to_radians(rotation));
      sin_ = std::sin(to_radians(rotation));
    }
    return Matrix::turning(x, y, scaleX, scaleY, cos_, sin_);
  }
  Matrix stage_matrix() const;

  // Runs once a frame, from the next frame on, until it is removed or the clip leaves the stage.
  HandlerId add_frame_handler(std::function<void()> handler);
  void remove_frame_handler(HandlerId handler);

  Stage& stage() const { return stage_; }
  Clip* parent() const { return parent_; }
  bool on_stage() const { return on_stage_; }
  const ClipDefinition& definition() const { return definition_; }
  const Layer* layer() const { return layer_; }
  std::string_view class_name() const { return definition_.name; }
  std::string_view name() const;  // Empty unless the parent's timeline names it.
  std::string path() const;

 protected:
  // The frame scripts. A `stop` of the definition acts before this, a `goto` after it.
  virtual void on_frame(int /*frame*/) {}

 private:
  friend class Stage;

  Clip& add(std::string_view class_name, std::optional<size_t> index);
  Clip& adopt(std::unique_ptr<Clip> child, size_t index);
  void release_child(size_t index);
  void enter_stage();
  void leave_stage();

  void advance();
  void jump(int frame, bool keep_playing);
  void show(int frame);
  void place_children(int previous_frame);
  void take_pose(const Pose& pose);
  void run_script();

  [[noreturn]] void fail(const std::string& why) const;

  Stage& stage_;
  const ClipDefinition& definition_;
  Clip* parent_;
  const Layer* layer_;
  std::vector<std::unique_ptr<Clip>> children_;  // Bottom to top.
  ColorTransform color_;
  double layer_reach_;  // Of what its own layer shows.
  double own_reach_;
  // The cosine and sine of the last turn that it was placed by. A clip is placed several times in
  // an update, by the hit tests, the HUD's search and the draw list, and mostly at one turn.
  mutable double turned_by_ = 0;
  mutable double cos_ = 1;
  mutable double sin_ = 0;
  long long born_in_ = 0;  // The stage's frame count when it arrived.
  int frame_ = 1;
  bool playing_ = true;
  bool script_pending_ = true;
  bool on_stage_ = false;
  bool has_handlers_ = false;
  bool color_set_by_code_ = false;
};

// A named text layer. Its box is the one that the layer declares, whatever it says.
class TextField : public Clip {
 public:
  explicit TextField(const ClipInit& init);

  const std::string& value() const { return content_.text; }
  void set(std::string_view words) { content_.text = words; }
  void set(int number) { content_.text = std::to_string(number); }
  void set(double number);  // Without trailing zeros: 2.5, 3.
  void set_color(Color color) { content_.color = color; }
  const TextContent& content() const { return content_; }

 private:
  TextContent content_;
};

}  // namespace sortie
