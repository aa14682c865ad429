#pragma once

#include "platform/clip_classes.h"
#include "platform/services.h"

namespace sortie {

// The root, the sequence and the front screens.
void register_core_classes(ClipClasses& classes, const Services& services);

}  // namespace sortie
