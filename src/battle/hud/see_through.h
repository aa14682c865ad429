// Lets the field show through the HUD where something that fights is beneath it.
#pragma once

#include <vector>

#include "platform/clip.h"

namespace sortie {

// The HUD's panels, each a few of its children over one box. A panel under which a fighter stands
// fades until the fighter can be seen through it, and comes back once the field beneath has been
// clear for a moment, so that it is whole and easy to read whenever nothing hides behind it.
class SeeThroughPanels {
 public:
  explicit SeeThroughPanels(Clip& hud);

  // The fighters' boxes, in stage coordinates. Called in every battle frame.
  void show_through(const std::vector<Rect>& fighters);

 private:
  struct Panel {
    std::vector<Clip*> parts;
    Clip& area;  // Its box is the panel's.
    double alpha = 1;
    int hold = 0;  // Clear updates that it still stays faded for.
  };

  std::vector<Panel> panels_;
};

}  // namespace sortie
