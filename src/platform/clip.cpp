/*
 * Keeps a tree of clips in step with their timelines. Showing a frame releases the children whose
 * layers have ended, poses those that stay, then creates those whose layers begin. An ordinary
 * advance only queues the frame's script with the stage, while a jump runs it at once. Clips that
 * arrive or leave are also handed to the stage's lists, so the tree can change while code inside
 * it runs.
 */
#include "platform/clip.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/asset_files.h"
#include "platform/stage.h"

namespace sortie {

Clip::Clip(const ClipInit& init)
    : stage_(init.stage),
      definition_(init.definition),
      parent_(init.parent),
      layer_(init.layer),
      layer_reach_(layer_ && layer_->shows_art() ? std::sqrt(layer_->art_quad().reach_squared())
                                                 : FrameDefinition::no_reach),
      own_reach_(std::max(layer_reach_, definition_.frame(1).reach)) {
  if (layer_) take_pose(layer_->pose(parent_->frame_));
  children_.reserve(definition_.frame(1).children.size());
  // Frame 0 comes before every span that starts at 1 or later, so each child of frame 1 counts as
  // new.
  place_children(0);
}

Clip::~Clip() = default;

void Clip::move_to(Point point) {
  x = point.x;
  y = point.y;
}

void Clip::set_color_transform(const ColorTransform& color) {
  color_ = color;
  color_set_by_code_ = true;
}

// Only children placed by a timeline can be found. The lowest match is final: if it lacks the rest
// of the path, a later sibling of the same name isn't tried.
Clip* Clip::find(std::string_view path) const {
  const size_t dot = path.find('.');
  const std::string_view first = path.substr(0, dot);
  for (const auto& child : children_) {
    if (!child->layer_ || child->layer_->name != first) continue;
    return dot == std::string_view::npos ? child.get() : child->find(path.substr(dot + 1));
  }
  return nullptr;
}

Clip& Clip::child(std::string_view path) const {
  if (Clip* found = find(path)) return *found;
  fail("has no child '" + std::string(path) + "' on frame " + std::to_string(frame_));
}

TextField& Clip::text(std::string_view path) const { return child<TextField>(path); }

Clip& Clip::add(std::string_view class_name, std::optional<size_t> index) {
  const ClipDefinition* definition = stage_.library().find(class_name);
  if (!definition) fail("asks for the unknown class '" + std::string(class_name) + "'");
  const size_t place = std::min(index.value_or(children_.size()), children_.size());
  return adopt(stage_.create(*definition, this, nullptr), place);
}

Clip& Clip::adopt(std::unique_ptr<Clip> child, size_t index) {
  Clip& adopted = *child;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  // If this clip isn't on the stage yet, the child enters along with it later.
  if (on_stage_) adopted.enter_stage();
  return adopted;
}

void Clip::remove_child(Clip& child) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return release_child(i);
  }
}

// The stage takes ownership instead of the clip being destroyed here, as its own code may still be
// running.
void Clip::release_child(size_t index) {
  children_[index]->leave_stage();
  stage_.removed_.push_back(std::move(children_[index]));
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Clip::enter_stage() {
  on_stage_ = true;
  born_in_ = stage_.frame_count();
  stage_.newborn_.push_back(this);
  for (const auto& child : children_) child->enter_stage();
}

void Clip::leave_stage() {
  on_stage_ = false;
  if (has_handlers_) stage_.drop_handlers_of(*this);
  for (const auto& child : children_) child->leave_stage();
}

Rect Clip::bounds() const { return bounds_under(stage_matrix()); }

Rect Clip::bounds_under(const Matrix& placement) const {
  Rect box = layer_ ? placement.apply(layer_->box) : Rect{};
  for (const Layer* layer : definition_.frame(frame_).layers) {
    // A child clip adds this box itself, through its own layer, in the loop below.
    if (layer->is_child()) continue;
    box = box.joined((placement * layer->pose(frame_).placed).apply(layer->box));
  }
  for (const auto& child : children_) {
    box = box.joined(child->bounds_under(placement * child->matrix()));
  }
  return box;
}

Matrix Clip::stage_matrix() const {
  return parent_ ? parent_->stage_matrix() * matrix() : matrix();
}

HandlerId Clip::add_frame_handler(std::function<void()> handler) {
  has_handlers_ = true;
  return stage_.add_handler(*this, std::move(handler));
}

void Clip::remove_frame_handler(HandlerId handler) { stage_.drop_handler(handler); }

std::string_view Clip::name() const { return layer_ ? layer_->name : std::string_view(); }

std::string Clip::path() const {
  const std::string own(name().empty() ? class_name() : name());
  return parent_ ? parent_->path() + "." + own : own;
}

void Clip::advance() {
  // A clip that arrived during this frame holds still, with all inside it, so its first frame
  // isn't skipped. This also covers children that show() has just placed.
  if (born_in_ == stage_.frame_count()) return;
  if (playing_ && total_frames() > 1) {
    show(frame_ == total_frames() ? 1 : frame_ + 1);
    script_pending_ = true;
    stage_.entered_.push_back(this);
  }
  for (const auto& child : children_) child->advance();
}

void Clip::jump(int frame, bool keep_playing) {
  playing_ = keep_playing;
  frame = std::clamp(frame, 1, total_frames());
  // Playing or stopped is already set by now, but a pending script stays pending.
  if (frame == frame_) return;
  show(frame);
  run_script();
}

void Clip::show(int frame) {
  const int previous = std::exchange(frame_, frame);
  own_reach_ = std::max(layer_reach_, definition_.frame(frame).reach);
  // Runs backwards because release_child() erases from the list, which shifts only the indices
  // already visited.
  for (size_t i = children_.size(); i-- > 0;) {
    const Layer* layer = children_[i]->layer_;
    if (!layer) continue;
    if (!layer->covers(frame)) {
      release_child(i);
    } else if (layer->moves()) {
      children_[i]->take_pose(layer->pose(frame));
    }
  }
  place_children(previous);
}

void Clip::place_children(int previous_frame) {
  for (const Layer* layer : definition_.frame(frame_).children) {
    // The layer's child was placed earlier. For a span of 3 to 8, going from 2 to 3 creates it and
    // 3 to 4 doesn't. If code removed it meanwhile, it stays gone until the span is entered
    // afresh.
    if (layer->covers(previous_frame)) continue;
    // Directly above the nearest lower layer, so that what code added on top stays on top.
    size_t index = children_.size();
    // Layers are compared by address, which follows their order in the definition's vector.
    // Placing B among A, a clip added by code, and C passes C and the added clip, and stops above
    // A.
    while (index > 0 && !(children_[index - 1]->layer_ && children_[index - 1]->layer_ < layer)) {
      --index;
    }
    adopt(stage_.create_placed(*layer, *this), index);
  }
}

void Clip::take_pose(const Pose& pose) {
  x.animate(pose.x);
  y.animate(pose.y);
  scaleX.animate(pose.scale_x);
  scaleY.animate(pose.scale_y);
  rotation.animate(pose.rotation);
  alpha.animate(pose.alpha);
  if (!color_set_by_code_) color_ = pose.color;
}

void Clip::run_script() {
  script_pending_ = false;
  // Remembered because on_frame() may jump. If it goes from 5 to 9, frame 9's script has already
  // run, and frame 5's own jump must not follow.
  const int frame = frame_;
  const FrameDefinition& definition = definition_.frame(frame);
  if (definition.stops) stop();
  on_frame(frame);
  if (definition.jumps_to != 0 && frame_ == frame) goto_and_play(definition.jumps_to);
}

void Clip::fail(const std::string& why) const { throw AssetError(path() + " " + why); }

// The layer must exist and hold text. The content is copied, so set() changes this field and not
// the shared definition.
TextField::TextField(const ClipInit& init)
    : Clip(init), content_(std::get<TextContent>(init.layer->content)) {}

void TextField::set(double number) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.12g", number);
  content_.text = digits;
}

}  // namespace sortie
