/*
 * Declares the one call that registers the mech's clip classes.
 */
#pragma once

#include "platform/clip_classes.h"

namespace sortie {

void register_mech_classes(ClipClasses& classes);

}  // namespace sortie
