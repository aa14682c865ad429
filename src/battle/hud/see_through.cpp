#include "battle/hud/see_through.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace sortie {
namespace {

constexpr double faded = 0.5;        // Enough of the panel to read, and of the fighter to see.
constexpr double fade_step = 0.125;  // A third of a second from whole to faded, and back.
// A fighter that runs along a panel's edge, or flies through it, leaves the panel's box for a few
// frames at a time. A panel that came back at once would blink, so it waits until the field
// beneath has been clear for half a second, longer than such a gap.
constexpr int clear_hold = 15;

struct PanelKind {
  std::string_view area;
  std::initializer_list<std::string_view> parts;
};

// The pause button stays whole: it is the one way out of a battle, and it is small. So do the
// radar's dots and arrow, which are all that the radar is for; its face is nearly clear anyway.
const PanelKind panel_kinds[] = {
    {"ui_vital.housing", {"ui_vital"}},
    {"clock_tab", {"clock_tab", "clock_rule", "ui_timer", "score_label", "nums_score"}},
    {"radar_face", {"radar_face"}},
    {"ui_chain", {"ui_chain"}},
    {"tgt_vital", {"tgt_vital"}},
    {"wepicons", {"wepicons"}},
    {"btn_reload", {"btn_reload"}},
};

}  // namespace

SeeThroughPanels::SeeThroughPanels(Clip& hud) {
  for (const PanelKind& kind : panel_kinds) {
    Panel panel{{}, hud.child(kind.area)};
    for (const std::string_view part : kind.parts) panel.parts.push_back(&hud.child(part));
    panels_.push_back(std::move(panel));
  }
}

void SeeThroughPanels::show_through(const std::vector<Rect>& fighters) {
  for (Panel& panel : panels_) {
    const Rect box = panel.area.bounds();
    const bool covers = std::any_of(fighters.begin(), fighters.end(),
                                    [&](const Rect& fighter) { return box.touches(fighter); });
    const double goal = covers || panel.hold > 0 ? faded : 1;
    panel.hold = covers ? clear_hold : std::max(0, panel.hold - 1);
    panel.alpha = panel.alpha < goal ? std::min(goal, panel.alpha + fade_step)
                                     : std::max(goal, panel.alpha - fade_step);
    for (Clip* part : panel.parts) part->alpha = panel.alpha;
  }
}

}  // namespace sortie
