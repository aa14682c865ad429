// Lets the field show through the HUD where something that fights is beneath it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/clip.h"

namespace sortie {

// The HUD's panels, each some glass over one box. A panel under which a fighter is drawn fades its
// glass until the fighter can be seen through it, and comes back once the field beneath has been
// clear for a moment, so that it is whole whenever nothing hides behind it. What the panel says
// never fades, so that it can be read over the brightest art.
class SeeThroughPanels {
 public:
  explicit SeeThroughPanels(Clip& hud);

  // The panels' boxes in this update, in stage coordinates.
  const std::vector<Rect>& boxes();
  // Whether a fighter is drawn beneath each panel, in the order of boxes(). Called in every
  // battle frame.
  void show_through(const std::vector<bool>& fighter_beneath);

 private:
  // A piece of glass, by its path from the nearest clip that lasts as long as the HUD: the
  // panel's area, one that holds it, or the HUD itself. An empty path is that clip.
  struct Glass {
    Clip* from;
    std::string_view path;
  };

  // The box of a panel's area, worked out again only when something inside has changed: a clip
  // come or gone, a frame shown, or a place. In most updates nothing has, and the box takes in
  // every layer of every clip in the panel.
  class KeptBox {
   public:
    Rect of(const Clip& area, const Matrix& parent_placement);

   private:
    // What the box of one clip depends on, besides its children.
    struct Seen {
      const Clip* clip;
      const Layer* layer;
      const ClipDefinition* definition;
      int frame;
      size_t children;
      double x, y, scale_x, scale_y, rotation;

      explicit Seen(const Clip& of);
      friend bool operator==(const Seen&, const Seen&) = default;
    };

    bool unchanged(const Clip& clip, size_t& at) const;
    void take_in(const Clip& clip);

    std::vector<Seen> seen_;  // Each clip before those inside it.
    Matrix parent_placement_;
    Rect box_;
  };

  struct Panel {
    Clip& area;  // Its box is the panel's.
    KeptBox box;
    std::vector<Glass> glass;
    double alpha = 1;
    int hold = 0;  // Clear updates that it still stays faded for.
  };

  void fade(const Panel& panel) const;

  std::vector<Panel> panels_;
  std::vector<Rect> boxes_;
};

}  // namespace sortie
