#include "platform/art_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sortie {
namespace {

constexpr double no_reach = FrameDefinition::no_reach;
constexpr Rect everywhere = {-Rect::far, -Rect::far, Rect::far, Rect::far};

// A hit box or a marker, which the search passes over without an entry or a look at its place.
bool bare(const Clip& clip) { return clip.own_reach() == no_reach && clip.children().empty(); }

// Where a layer may be drawn: within the box of the sibling that masks it, if any.
Rect masked(const Layer& layer, const Clip& owner, const Matrix& placement, const Rect& mask) {
  const Clip* by = layer.mask.empty() ? nullptr : owner.find(layer.mask);
  return by ? mask.clipped(by->bounds_under(placement * by->matrix())) : mask;
}

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// Whether a quad, a corner and its two sides, and a box overlap as seen along `axis`. They
// overlap if they do so along both axes of the stage and across both sides of the quad.
bool overlap_along(Point axis, Point corner, Point across, Point down, const Rect& box) {
  const double start = dot(axis, corner);
  const double quad_low = start + std::min(0.0, dot(axis, across)) + std::min(0.0, dot(axis, down));
  const double quad_high =
      start + std::max(0.0, dot(axis, across)) + std::max(0.0, dot(axis, down));
  const double middle = dot(axis, box.center());
  const double half = (std::abs(axis.x) * box.width() + std::abs(axis.y) * box.height()) / 2;
  return quad_low <= middle + half && middle - half <= quad_high;
}

}  // namespace

void ArtSearch::start(const std::vector<Rect>& boxes) {
  found_.assign(boxes.size(), false);
  unfound_.clear();
  for (size_t i = 0; i < boxes.size(); ++i) unfound_.push_back({boxes[i], i});
  take_in_unfound();
  parent_ = nullptr;
}

void ArtSearch::look_at(const Clip& clip) {
  if (found_all() || clip.alpha <= 0) return;
  reaches_.clear();
  measure(clip);
  // The enemies share a parent.
  if (clip.parent() != parent_) {
    parent_ = clip.parent();
    parent_placement_ = parent_ ? parent_->stage_matrix() : Matrix{};
  }
  if (may_hold_art(clip, reaches_.front().reach, parent_placement_, everywhere)) {
    look_inside(clip, 0, parent_placement_ * clip.matrix(), everywhere);
  }
}

// Adds the entries of a clip that shows and of those inside it, and returns the clip's. It reads
// where each clip is rather than where its timeline puts it, so a part that the code moves, or
// adds, is bounded where it is.
size_t ArtSearch::measure(const Clip& clip) {
  const size_t entry = reaches_.size();
  reaches_.emplace_back();
  double reach = clip.own_reach();
  for (const auto& child : clip.children()) {
    if (bare(*child) || child->alpha <= 0) continue;
    const double inner = reaches_[measure(*child)].reach;
    if (inner == no_reach) continue;
    const double stretch = std::max(std::abs(child->scaleX), std::abs(child->scaleY));
    const double x = child->x, y = child->y;
    reach = std::max(reach, std::sqrt(x * x + y * y) + stretch * inner);
  }
  reaches_[entry] = {reach, reaches_.size()};
  return entry;
}

// Whether a clip within its parent, of this reach, may lie over a box still unfound. It needs
// neither the clip's turn nor its mask, which can only trim what the circle holds.
bool ArtSearch::may_hold_art(const Clip& clip, double reach, const Matrix& outer,
                             const Rect& mask) const {
  if (reach == no_reach) return false;
  const double scale = std::max(clip.scaleX * clip.scaleX, clip.scaleY * clip.scaleY);
  return may_touch(outer.apply(clip.position()), outer.stretch_squared() * scale * reach * reach,
                   mask);
}

// Walks the tree as the draw list does, within a clip that may lie over a box that is still
// unfound. `placement` puts the clip on the stage.
void ArtSearch::look_inside(const Clip& clip, size_t entry, const Matrix& placement,
                            const Rect& mask) {
  // A clip that only holds others, as most joints of a rig do, shows nothing of its own.
  if (clip.own_reach() != no_reach) {
    if (const Layer* own = clip.layer(); own && own->shows_art()) {
      look_at_quad(placement, own->box, mask);
    }
    look_at_plates(clip, placement, mask);
  }
  size_t next = entry + 1;
  for (const auto& child : clip.children()) {
    if (bare(*child) || child->alpha <= 0) continue;
    const size_t inner = std::exchange(next, reaches_[next].end);
    if (found_all()) return;
    if (!may_hold_art(*child, reaches_[inner].reach, placement, mask)) continue;
    const Layer* layer = child->layer();
    look_inside(*child, inner, placement * child->matrix(),
                layer ? masked(*layer, clip, placement, mask) : mask);
  }
}

// The pictures, fills and texts drawn straight from the clip's layers.
void ArtSearch::look_at_plates(const Clip& clip, const Matrix& placement, const Rect& mask) {
  const int frame = clip.current_frame();
  const FrameDefinition& definition = clip.definition().frame(frame);
  if (definition.reach == no_reach) return;
  const Rect around = placement.apply(definition.art_box);
  if (!may_touch(around, mask)) return;
  const double stretch = placement.stretch_squared();
  for (const Layer* layer : definition.layers) {
    if (!layer->shows_art() || layer->is_child()) continue;
    const Pose& pose = layer->pose(frame);
    if (pose.alpha <= 0) continue;
    // A plate far from every box is passed over before it is turned, which takes a sine.
    const double scale = std::max(pose.scale_x * pose.scale_x, pose.scale_y * pose.scale_y);
    const double reach = scale * layer->box.reach_squared() * stretch;
    if (!may_touch(placement.apply(Point{pose.x, pose.y}), reach, mask)) continue;
    const size_t unfound = unfound_.size();
    look_at_quad(placement * pose.matrix(), layer->box, masked(*layer, clip, placement, mask));
    // Once the plates have found what they lie over, those that are left may lie over nothing else.
    if (unfound_.size() != unfound && !may_touch(around, mask)) return;
  }
}

void ArtSearch::look_at_quad(const Matrix& placement, const Rect& box, const Rect& mask) {
  if (box.empty()) return;
  const Point corner = placement.apply(Point{box.left, box.top});
  const Point across = {placement.a * box.width(), placement.b * box.width()};
  const Point down = {placement.c * box.height(), placement.d * box.height()};
  // A layer keyed to no width, as a blade that is not lit, shows nothing.
  if (across.x * down.y - across.y * down.x == 0) return;
  const Rect upright = placement.apply(box);
  if (!upright.touches(unfound_area_)) return;
  bool found_one = false;
  for (size_t i = 0; i < unfound_.size();) {
    const Rect open = unfound_[i].box.clipped(mask);
    if (!open.empty() && upright.touches(open) &&
        overlap_along({-across.y, across.x}, corner, across, down, open) &&
        overlap_along({-down.y, down.x}, corner, across, down, open)) {
      found_[unfound_[i].index] = true;
      unfound_.erase(unfound_.begin() + static_cast<std::ptrdiff_t>(i));
      found_one = true;
    } else {
      ++i;
    }
  }
  if (found_one) take_in_unfound();
}

void ArtSearch::take_in_unfound() {
  unfound_area_ = {};
  for (const Unfound& each : unfound_) unfound_area_ = unfound_area_.joined(each.box);
}

// Whether anything within a circle of this squared radius may lie over a box still unfound.
bool ArtSearch::may_touch(const Rect& area, const Rect& mask) const {
  if (!area.touches(unfound_area_)) return false;
  for (const Unfound& each : unfound_) {
    const Rect open = each.box.clipped(mask);
    if (!open.empty() && area.touches(open)) return true;
  }
  return false;
}

bool ArtSearch::may_touch(Point origin, double radius_squared, const Rect& mask) const {
  // A hair more, so that rounding never passes over art that only touches a box.
  radius_squared = radius_squared * (1 + 1e-9) + 1e-12;
  if (unfound_area_.distance_squared(origin) > radius_squared) return false;
  for (const Unfound& each : unfound_) {
    const Rect open = each.box.clipped(mask);
    if (!open.empty() && open.distance_squared(origin) <= radius_squared) return true;
  }
  return false;
}

}  // namespace sortie
