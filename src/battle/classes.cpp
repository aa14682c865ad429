#include "battle/classes.h"

namespace sortie {

void register_battle_classes(ClipClasses& /*classes*/) {}

}  // namespace sortie
