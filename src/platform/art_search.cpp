#include "platform/art_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sortie {
namespace {

constexpr double no_reach = FrameDefinition::no_reach;
constexpr Rect everywhere = {-Rect::far, -Rect::far, Rect::far, Rect::far};
// A tint changes only the colours, so it has no say in where art shows.
constexpr double shows_at = art_shows_at;

// The alpha that the draw list gives a quad.
double drawn_alpha(double alpha) { return std::min(alpha, 1.0); }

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

// Whether a cell that shows, of those of a quad drawn at this alpha, lies over the box. Across the
// quad's sides, the cells that overlap the box are those between where its corners fall; along the
// stage's axes, the box around each of them must touch it.
bool shows_over(const ArtCells& cells, double alpha, Point corner, Point across, Point down,
                const Rect& box, const Rect& upright) {
  const double per_area = 1 / (across.x * down.y - across.y * down.x);
  // Where a point falls across the quad's sides, as shares of them.
  const auto across_sides = [&](Point at) {
    const double x = at.x - corner.x, y = at.y - corner.y;
    return std::pair{(x * down.y - y * down.x) * per_area,
                     (across.x * y - across.y * x) * per_area};
  };
  // Drawn whole, as nearly all art is, a row's cells that show are bits to look at all at once.
  const bool whole = alpha >= 1;
  const int least = whole ? 0 : ArtCells::least_shown(alpha);
  const auto shows_between = [&](int row, int first, int last) {
    if (whole) return ((cells.shown_whole[row] >> first) & ((2U << (last - first)) - 1)) != 0;
    const std::uint8_t* row_cells = &cells.alpha[static_cast<size_t>(row * cells.columns)];
    return std::any_of(row_cells + first, row_cells + last + 1,
                       [least](std::uint8_t cell) { return cell >= least; });
  };
  // Where art shows over a box, it mostly shows in the middle of where the quad meets it, or in
  // the middle of the quad or of the box. A cell at such a point, within both, lies over the box.
  const auto shows_at_point = [&](Point at) {
    const auto [s, t] = across_sides(at);
    if (s < 0 || s >= 1 || t < 0 || t >= 1 || !box.contains(at)) return false;
    const int column = static_cast<int>(s * cells.columns);
    return shows_between(static_cast<int>(t * cells.rows), column, column);
  };
  const Point middle = {corner.x + (across.x + down.x) / 2, corner.y + (across.y + down.y) / 2};
  if (shows_at_point(box.clipped(upright).center()) || shows_at_point(middle) ||
      shows_at_point(box.center())) {
    return true;
  }
  double low_s = 1, high_s = 0, low_t = 1, high_t = 0;
  for (const Point at : {Point{box.left, box.top}, Point{box.right, box.top},
                         Point{box.right, box.bottom}, Point{box.left, box.bottom}}) {
    const auto [s, t] = across_sides(at);
    low_s = std::min(low_s, s), high_s = std::max(high_s, s);
    low_t = std::min(low_t, t), high_t = std::max(high_t, t);
  }
  // A hair wider, so that rounding never passes over a cell that only touches the box.
  constexpr double hair = 1e-9;
  const auto cell_range = [](double low, double high, int cells) {
    return std::pair{std::max(0, static_cast<int>(std::floor((low - hair) * cells))),
                     std::min(cells, static_cast<int>(std::floor((high + hair) * cells)) + 1)};
  };
  const auto [first_column, end_column] = cell_range(low_s, high_s, cells.columns);
  const auto [first_row, end_row] = cell_range(low_t, high_t, cells.rows);
  if (first_column >= end_column || first_row >= end_row) return false;
  // Upright, or turned by a quarter, the quad's cells between the corners are those over the box.
  if ((across.y == 0 && down.x == 0) || (across.x == 0 && down.y == 0)) {
    for (int row = first_row; row < end_row; ++row) {
      if (shows_between(row, first_column, end_column - 1)) return true;
    }
    return false;
  }
  const Point step_across = {across.x / cells.columns, across.y / cells.columns};
  const Point step_down = {down.x / cells.rows, down.y / cells.rows};
  // From a cell's first corner to the sides of the upright box around it.
  const Rect around = {std::min(0.0, step_across.x) + std::min(0.0, step_down.x),
                       std::min(0.0, step_across.y) + std::min(0.0, step_down.y),
                       std::max(0.0, step_across.x) + std::max(0.0, step_down.x),
                       std::max(0.0, step_across.y) + std::max(0.0, step_down.y)};
  // Along a row, the cells whose upright boxes touch the box are those between two columns. Each
  // side of the box gives one of them, which moves along a line from row to row; where the quad's
  // rows run along that side, it gives none, but may leave out the row.
  struct Side {
    double at_row_0, per_row;
    int bounds;  // +1 the first column, -1 the last, 0 the row itself.
  };
  const auto side = [](double per_column, double needed, double needed_per_row) {
    if (per_column == 0) return Side{needed, needed_per_row, 0};
    return Side{needed / per_column, needed_per_row / per_column, per_column > 0 ? 1 : -1};
  };
  const Side sides[] = {
      side(step_across.x, box.left - corner.x - around.right, -step_down.x),
      side(-step_across.x, corner.x + around.left - box.right, step_down.x),
      side(step_across.y, box.top - corner.y - around.bottom, -step_down.y),
      side(-step_across.y, corner.y + around.top - box.bottom, step_down.y),
  };
  const unsigned between_corners = ((2U << (end_column - 1 - first_column)) - 1) << first_column;
  for (int row = first_row; row < end_row; ++row) {
    if (whole && (cells.shown_whole[row] & between_corners) == 0) continue;
    double from = first_column, to = end_column - 1;
    for (const auto& [at_row_0, per_row, bounds] : sides) {
      const double at = at_row_0 + row * per_row;
      if (bounds > 0) from = std::max(from, at - hair);
      if (bounds < 0) to = std::min(to, at + hair);
      if (bounds == 0 && at > hair) to = -1;
    }
    const int first = static_cast<int>(std::ceil(from)), last = static_cast<int>(std::floor(to));
    if (first <= last && shows_between(row, first, last)) return true;
  }
  return false;
}

}  // namespace

void ArtSearch::start(const std::vector<Rect>& boxes, const Rect& view) {
  found_.assign(boxes.size(), false);
  unfound_.clear();
  for (size_t i = 0; i < boxes.size(); ++i) {
    // A panel that reaches past the edge of the screen has nothing to hide there.
    const Rect on_screen = boxes[i].clipped(view);
    if (!on_screen.empty()) unfound_.push_back({on_screen, i});
  }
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
    Paint paint = {parent_placement_ * clip.matrix(), everywhere, clip.alpha};
    path_.clear();
    for (size_t step = spot.path_start; at && step < spot.path_end; ++step) {
      const size_t index = last_spot_paths_[step];
      const Clip* inner = index < at->children().size() ? at->children()[index].get() : nullptr;
      if (inner && inner->alpha > 0) {
        if (const Layer* layer = inner->layer()) {
          paint.mask = masked(*layer, *at, paint.placement, paint.mask);
        }
        paint.placement = paint.placement * inner->matrix();
        paint.alpha *= inner->alpha;
        path_.push_back(index);
      } else {
        inner = nullptr;  // Gone, or hidden.
      }
      at = inner;
    }
    looking_at_ = &clip;
    pictures_ = &clip.stage().library().pictures();
    if (at) look_at_plate(*at, spot.plate, paint);
  }
}

void ArtSearch::look_at(const Clip& clip) {
  if (found_all() || clip.alpha <= 0) return;
  reaches_.clear();
  measure(clip);
  place(clip);
  const double reach = reaches_.front().reach;
  if (reach != no_reach && may_hold_art(clip, reach, parent_placement_,
                                        parent_placement_.stretch_squared(), everywhere)) {
    looking_at_ = &clip;
    pictures_ = &clip.stage().library().pictures();
    path_.clear();
    look_inside(clip, 0, {parent_placement_ * clip.matrix(), everywhere, clip.alpha});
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

// Whether a clip of this reach, placed within its parent by `outer`, which stretches it by
// `outer_stretch` squared, may lie over a box still unfound. It needs neither the clip's turn nor
// its mask, which can only trim what the circle holds.
bool ArtSearch::may_hold_art(const Clip& clip, double reach, const Matrix& outer,
                             double outer_stretch, const Rect& mask) const {
  const double scale = std::max(clip.scaleX * clip.scaleX, clip.scaleY * clip.scaleY);
  return may_touch(outer.apply(clip.position()), outer_stretch * scale * reach * reach, mask);
}

// Walks the tree as the draw list does, within a clip that may lie over a box that is still
// unfound. The paint is the clip's.
void ArtSearch::look_inside(const Clip& clip, size_t entry, const Paint& paint) {
  // A clip that only holds others, as most joints of a rig do, shows nothing of its own.
  if (clip.own_reach() != no_reach) {
    look_at_plate(clip, own_plate, paint);
    look_at_plates(clip, paint);
  }
  size_t next = entry + 1;
  const auto& children = clip.children();
  // The children share a placement, and so how far it stretches them, which takes a root.
  double stretch = -1;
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
    if (reach == no_reach) continue;
    if (stretch < 0) stretch = paint.placement.stretch_squared();
    if (!may_hold_art(child, reach, paint.placement, stretch, paint.mask)) continue;
    const Layer* layer = child.layer();
    path_.push_back(index);
    look_inside(child, inner,
                {paint.placement * child.matrix(),
                 layer ? masked(*layer, clip, paint.placement, paint.mask) : paint.mask,
                 paint.alpha * child.alpha});
    path_.pop_back();
  }
}

// The pictures, fills and texts drawn straight from the clip's layers.
void ArtSearch::look_at_plates(const Clip& clip, const Paint& paint) {
  const int frame = clip.current_frame();
  const FrameDefinition& definition = clip.definition().frame(frame);
  if (definition.reach == no_reach) return;
  const Rect around = paint.placement.apply(definition.art_box);
  if (!may_touch(around, paint.mask)) return;
  const double stretch = paint.placement.stretch_squared();
  for (size_t plate = 0; plate < definition.layers.size(); ++plate) {
    const Layer* layer = definition.layers[plate];
    if (!layer->shows_art() || layer->is_child()) continue;
    const Pose& pose = layer->pose(frame);
    if (drawn_alpha(paint.alpha * pose.alpha) < shows_at) continue;
    // A plate far from every box is passed over before it is turned, which takes a sine.
    const double scale = std::max(pose.scale_x * pose.scale_x, pose.scale_y * pose.scale_y);
    const double reach = scale * layer->art_quad().reach_squared() * stretch;
    if (!may_touch(paint.placement.apply(Point{pose.x, pose.y}), reach, paint.mask)) continue;
    // Once the plates have found what they lie over, those that are left may lie over nothing else.
    if (look_at_plate(clip, static_cast<int>(plate), paint) && !may_touch(around, paint.mask)) {
      return;
    }
  }
}

// Looks at one plate of the clip, as the draw list would draw it, and remembers it if it lies
// over a box. The paint is the clip's.
bool ArtSearch::look_at_plate(const Clip& clip, int plate, const Paint& paint) {
  if (clip.own_reach() == no_reach) return false;
  bool found = false;
  if (plate == own_plate) {
    const Layer* own = clip.layer();
    found = own && own->shows_art() && look_at_quad(*own, paint);
  } else {
    const int frame = clip.current_frame();
    const std::vector<const Layer*>& layers = clip.definition().frame(frame).layers;
    if (static_cast<size_t>(plate) >= layers.size()) return false;
    const Layer& layer = *layers[static_cast<size_t>(plate)];
    if (!layer.shows_art() || layer.is_child()) return false;
    const Pose& pose = layer.pose(frame);
    found = look_at_quad(
        layer, {paint.placement * pose.placed, masked(layer, clip, paint.placement, paint.mask),
                paint.alpha * pose.alpha});
  }
  if (found) remember(plate);
  return found;
}

void ArtSearch::remember(int plate) {
  const size_t path_start = spot_paths_.size();
  spot_paths_.insert(spot_paths_.end(), path_.begin(), path_.end());
  spots_.push_back({looking_at_, path_start, spot_paths_.size(), plate});
}

// Whether the layer's art, drawn with this paint, was found over a box that had not been found yet.
bool ArtSearch::look_at_quad(const Layer& layer, const Paint& paint) {
  const double alpha = drawn_alpha(paint.alpha);
  const Rect& box = layer.art_quad();
  if (box.empty() || alpha < shows_at) return false;
  const Matrix& placement = paint.placement;
  const Point corner = placement.apply(Point{box.left, box.top});
  const Point across = {placement.a * box.width(), placement.b * box.width()};
  const Point down = {placement.c * box.height(), placement.d * box.height()};
  // A layer keyed to no width, as a blade that is not lit, shows nothing.
  if (across.x * down.y - across.y * down.x == 0) return false;
  const Rect upright = placement.apply(box);
  if (!upright.touches(unfound_area_)) return false;
  // Only for the few quads that lie over a box does it matter where in them the art shows, so a
  // picture's cells are looked up at the first box that its quad lies over. Without them, as
  // for a fill or a text, the whole quad shows.
  const ArtCells* cells = nullptr;
  bool cells_looked_up = false;
  const auto shows_in = [&](const Rect& open) {
    if (!cells_looked_up) {
      const auto* picture = std::get_if<PictureContent>(&layer.content);
      cells = picture ? &(*pictures_)[picture->picture].cells : nullptr;
      if (cells && cells->empty()) cells = nullptr;
      cells_looked_up = true;
    }
    return !cells || shows_over(*cells, alpha, corner, across, down, open, upright);
  };
  bool found_one = false;
  for (size_t i = 0; i < unfound_.size();) {
    const Rect open = unfound_[i].box.clipped(paint.mask);
    if (!open.empty() && upright.touches(open) &&
        overlap_along({-across.y, across.x}, corner, across, down, open) &&
        overlap_along({-down.y, down.x}, corner, across, down, open) && shows_in(open)) {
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
  // Most art is masked by nothing, and then the boxes need no clipping.
  if (mask == everywhere) {
    return std::any_of(unfound_.begin(), unfound_.end(),
                       [&](const Unfound& each) { return area.touches(each.box); });
  }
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
  if (mask == everywhere) {
    return std::any_of(unfound_.begin(), unfound_.end(), [&](const Unfound& each) {
      return each.box.distance_squared(origin) <= radius_squared;
    });
  }
  for (const Unfound& each : unfound_) {
    const Rect open = each.box.clipped(mask);
    if (!open.empty() && open.distance_squared(origin) <= radius_squared) return true;
  }
  return false;
}

}  // namespace sortie
