#include "hangar/classes.h"

namespace sortie {

void register_hangar_classes(ClipClasses& /*classes*/) {}

}  // namespace sortie
