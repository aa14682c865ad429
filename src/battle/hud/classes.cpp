#include "battle/hud/classes.h"

namespace sortie {

void register_hud_classes(ClipClasses& /*classes*/) {}

}  // namespace sortie
