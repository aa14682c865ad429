#include "battle/hud/see_through.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace sortie {
namespace {

// Enough glass under the words to read them, and enough of the fighter to see.
constexpr double faded = 0.5;
constexpr double fade_step = 0.125;  // A third of a second from whole to faded, and back.
// A fighter that runs along a panel's edge, or flies through it, leaves the panel's box for a few
// frames at a time. A panel that came back at once would blink, so it waits until the field
// beneath has been clear for half a second, longer than such a gap.
constexpr int clear_hold = 15;

struct PanelKind {
  std::string_view area;
  std::initializer_list<std::string_view> glass;
};

// Each panel's glass: its housings, wells and plates. The words, numbers, bars and pictures over
// it stay whole, with a dark outline around the words, so that they read even over an explosion
// or a wasp's yellow body. The pause button stays whole: it is the one way out of a battle, and it
// is small. So do the radar's dots and arrow, which are all that the radar is for.
const PanelKind panel_kinds[] = {
    {"ui_vital.housing", {"ui_vital.housing", "ui_vital.well"}},
    {"clock_tab", {"clock_tab", "clock_rule"}},
    {"radar_face", {"radar_face"}},
    {"ui_chain", {"ui_chain.main.housing"}},
    {"tgt_vital", {"tgt_vital.main.housing"}},
    {"wepicons", {"wepicons.icons_wep1.housing", "wepicons.icons_wep2.housing"}},
    {"btn_reload", {"btn_reload.plate"}},
};

}  // namespace

SeeThroughPanels::SeeThroughPanels(Clip& hud) {
  for (const PanelKind& kind : panel_kinds) {
    Panel& panel = panels_.emplace_back(Panel{hud.child(kind.area), {}, {}});
    for (const std::string_view path : kind.glass) {
      // The area lasts as long as the HUD, and so does every clip that holds it.
      Glass glass{&hud, path};
      for (std::string_view held = kind.area; !held.empty();) {
        if (path == held) {
          glass = {&hud.child(held), {}};
          break;
        }
        if (path.starts_with(held) && path[held.size()] == '.') {
          glass = {&hud.child(held), path.substr(held.size() + 1)};
          break;
        }
        const size_t dot = held.rfind('.');
        held = held.substr(0, dot == std::string_view::npos ? 0 : dot);
      }
      panel.glass.push_back(glass);
    }
  }
}

const std::vector<Rect>& SeeThroughPanels::boxes() {
  boxes_.clear();
  // Most panels share a parent, whose place on the stage is worked out once.
  const Clip* parent = nullptr;
  Matrix placement;
  for (Panel& panel : panels_) {
    if (panel.area.parent() != parent) {
      parent = panel.area.parent();
      placement = parent->stage_matrix();
    }
    boxes_.push_back(panel.box.of(panel.area, placement));
  }
  return boxes_;
}

Rect SeeThroughPanels::KeptBox::of(const Clip& area, const Matrix& parent_placement) {
  size_t at = 0;
  if (!seen_.empty() && parent_placement == parent_placement_ && unchanged(area, at) &&
      at == seen_.size()) {
    return box_;
  }
  seen_.clear();
  take_in(area);
  parent_placement_ = parent_placement;
  return box_ = area.bounds_under(parent_placement * area.matrix());
}

SeeThroughPanels::KeptBox::Seen::Seen(const Clip& of)
    : clip(&of),
      layer(of.layer()),
      definition(&of.definition()),
      frame(of.current_frame()),
      children(of.children().size()),
      x(of.x),
      y(of.y),
      scale_x(of.scaleX),
      scale_y(of.scaleY),
      rotation(of.rotation) {}

// A clip at the address of one gone is compared as closely as any other, so it can't pass for it.
bool SeeThroughPanels::KeptBox::unchanged(const Clip& clip, size_t& at) const {
  if (at == seen_.size() || !(seen_[at++] == Seen(clip))) return false;
  return std::all_of(clip.children().begin(), clip.children().end(),
                     [&](const auto& child) { return unchanged(*child, at); });
}

void SeeThroughPanels::KeptBox::take_in(const Clip& clip) {
  seen_.emplace_back(clip);
  for (const auto& child : clip.children()) take_in(*child);
}

void SeeThroughPanels::show_through(const std::vector<bool>& fighter_beneath) {
  for (size_t i = 0; i < panels_.size(); ++i) {
    Panel& panel = panels_[i];
    const bool covers = fighter_beneath[i];
    const double goal = covers || panel.hold > 0 ? faded : 1;
    panel.hold = covers ? clear_hold : std::max(0, panel.hold - 1);
    panel.alpha = panel.alpha < goal ? std::min(goal, panel.alpha + fade_step)
                                     : std::max(goal, panel.alpha - fade_step);
    fade(panel);
  }
}

// Glass inside a clip that lasts is looked up in each update, because the reload button's plate is
// made anew whenever the button changes its look. Glass that is see-through of its own keeps that
// share.
void SeeThroughPanels::fade(const Panel& panel) const {
  for (const auto& [from, path] : panel.glass) {
    Clip& glass = path.empty() ? *from : from->child(path);
    glass.alpha = panel.alpha * glass.layer()->pose(glass.parent()->current_frame()).alpha;
  }
}

}  // namespace sortie
