#include "platform/art_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sortie {
namespace {

constexpr double no_reach = FrameDefinition::no_reach;
constexpr Rect everywhere = {-Rect::far, -Rect::far, Rect::far, Rect::far};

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
  std::swap(spots_, last_spots_);
  std::swap(spot_paths_, last_spot_paths_);
  spots_.clear();
  spot_paths_.clear();
}

void ArtSearch::look_where_found(const Clip& clip) {
  if (clip.alpha <= 0) return;
  for (const Spot& spot : last_spots_) {
    if (found_all()) return;
    if (spot.looked_at != &clip) continue;
    // Down the same path as look_inside() took, to whatever clip is there now.
    place(clip);
    const Clip* at = &clip;
    Matrix placement = parent_placement_ * clip.matrix();
    Rect mask = everywhere;
    path_.clear();
    for (size_t step = spot.path_start; at && step < spot.path_end; ++step) {
      const size_t index = last_spot_paths_[step];
      const Clip* inner = index < at->children().size() ? at->children()[index].get() : nullptr;
      if (inner && inner->alpha > 0) {
        if (const Layer* layer = inner->layer()) mask = masked(*layer, *at, placement, mask);
        placement = placement * inner->matrix();
        path_.push_back(index);
      } else {
        inner = nullptr;  // Gone, or hidden.
      }
      at = inner;
    }
    looking_at_ = &clip;
    if (at) look_at_plate(*at, spot.plate, placement, mask);
  }
}

void ArtSearch::look_at(const Clip& clip) {
  if (found_all() || clip.alpha <= 0) return;
  reaches_.clear();
  measure(clip);
  place(clip);
  if (may_hold_art(clip, reaches_.front().reach, parent_placement_, everywhere)) {
    looking_at_ = &clip;
    path_.clear();
    look_inside(clip, 0, parent_placement_ * clip.matrix(), everywhere);
  }
}

// Where the clip's parent is on the stage. The enemies share a parent, so it is kept.
void ArtSearch::place(const Clip& clip) {
  if (clip.parent() != parent_) {
    parent_ = clip.parent();
    parent_placement_ = parent_ ? parent_->stage_matrix() : Matrix{};
  }
}

// Adds the entries of a clip that shows and of those inside it that show and hold others, and
// returns the clip's. A clip that holds none reaches as far as its own art, which it keeps at hand.
// It reads where each clip is rather than where its timeline puts it, so a part that the code
// moves, or adds, is bounded where it is.
size_t ArtSearch::measure(const Clip& clip) {
  const size_t entry = reaches_.size();
  reaches_.emplace_back();
  double reach = clip.own_reach();
  for (const auto& child : clip.children()) {
    if (child->alpha <= 0) continue;
    const double inner =
        child->children().empty() ? child->own_reach() : reaches_[measure(*child)].reach;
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
    look_at_plate(clip, own_plate, placement, mask);
    look_at_plates(clip, placement, mask);
  }
  size_t next = entry + 1;
  const auto& children = clip.children();
  for (size_t index = 0; index < children.size(); ++index) {
    const Clip& child = *children[index];
    if (child.alpha <= 0) continue;
    // A hit box or a marker has no reach, and is passed over without a look at its place.
    size_t inner = 0;
    double reach = child.own_reach();
    if (!child.children().empty()) {
      inner = std::exchange(next, reaches_[next].end);
      reach = reaches_[inner].reach;
    }
    if (found_all()) return;
    if (!may_hold_art(child, reach, placement, mask)) continue;
    const Layer* layer = child.layer();
    path_.push_back(index);
    look_inside(child, inner, placement * child.matrix(),
                layer ? masked(*layer, clip, placement, mask) : mask);
    path_.pop_back();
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
  for (size_t plate = 0; plate < definition.layers.size(); ++plate) {
    const Layer* layer = definition.layers[plate];
    if (!layer->shows_art() || layer->is_child()) continue;
    const Pose& pose = layer->pose(frame);
    if (pose.alpha <= 0) continue;
    // A plate far from every box is passed over before it is turned, which takes a sine.
    const double scale = std::max(pose.scale_x * pose.scale_x, pose.scale_y * pose.scale_y);
    const double reach = scale * layer->box.reach_squared() * stretch;
    if (!may_touch(placement.apply(Point{pose.x, pose.y}), reach, mask)) continue;
    // Once the plates have found what they lie over, those that are left may lie over nothing else.
    if (look_at_plate(clip, static_cast<int>(plate), placement, mask) && !may_touch(around, mask)) {
      return;
    }
  }
}

// Looks at one plate of the clip, as the draw list would draw it, and remembers it if it lies
// over a box. `placement` and `mask` are the clip's.
bool ArtSearch::look_at_plate(const Clip& clip, int plate, const Matrix& placement,
                              const Rect& mask) {
  if (clip.own_reach() == no_reach) return false;
  bool found = false;
  if (plate == own_plate) {
    const Layer* own = clip.layer();
    found = own && own->shows_art() && look_at_quad(placement, own->box, mask);
  } else {
    const int frame = clip.current_frame();
    const std::vector<const Layer*>& layers = clip.definition().frame(frame).layers;
    if (static_cast<size_t>(plate) >= layers.size()) return false;
    const Layer& layer = *layers[static_cast<size_t>(plate)];
    if (!layer.shows_art() || layer.is_child()) return false;
    const Pose& pose = layer.pose(frame);
    found = pose.alpha > 0 && look_at_quad(placement * pose.matrix(), layer.box,
                                           masked(layer, clip, placement, mask));
  }
  if (found) remember(plate);
  return found;
}

void ArtSearch::remember(int plate) {
  const size_t path_start = spot_paths_.size();
  spot_paths_.insert(spot_paths_.end(), path_.begin(), path_.end());
  spots_.push_back({looking_at_, path_start, spot_paths_.size(), plate});
}

// Whether the quad was found over a box that had not been found yet.
bool ArtSearch::look_at_quad(const Matrix& placement, const Rect& box, const Rect& mask) {
  if (box.empty()) return false;
  const Point corner = placement.apply(Point{box.left, box.top});
  const Point across = {placement.a * box.width(), placement.b * box.width()};
  const Point down = {placement.c * box.height(), placement.d * box.height()};
  // A layer keyed to no width, as a blade that is not lit, shows nothing.
  if (across.x * down.y - across.y * down.x == 0) return false;
  const Rect upright = placement.apply(box);
  if (!upright.touches(unfound_area_)) return false;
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
  return found_one;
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
