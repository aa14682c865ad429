/*
 * Declares the one call that registers the battle's clip classes.
 */
#pragma once

#include "platform/clip_classes.h"

namespace sortie {

void register_battle_classes(ClipClasses& classes);

}  // namespace sortie
