#include "core/classes.h"

#include "core/front_screens.h"
#include "core/mission_info.h"
#include "core/sequence.h"

namespace sortie {

// Long enough that the taps of the last result screen can't skip the ending.
constexpr int ending_deaf_frames = 100;

void register_core_classes(ClipClasses& classes, const Services& services) {
  classes.add<CTRL_PR>("CTRL_PR", services);
  classes.add<main_sequence1>("main_sequence1");
  classes.add<makerlogo>("makerlogo");
  classes.add<title_main>("title_main");
  classes.add<TapToContinue>("ui_thxplay01", ending_deaf_frames);
  classes.add<TapToContinue>("ui_pr_web", 0);
  classes.add<ui_dropitems>("ui_dropitems");
}

}  // namespace sortie
