#pragma once

#include "core/root.h"
#include "platform/clip_classes.h"
#include "platform/services.h"
#include "platform/stage.h"

namespace sortie {

// Every class of every subsystem. The services must outlive the game that is made from them.
ClipClasses game_classes(const Services& services);

// One running game. A host feeds its stage with events and ticks, and draws its root.
class Game {
 public:
  Game(const ClipLibrary& library, ClipClasses classes)
      : stage(library, std::move(classes), "CTRL_PR") {}

  Stage stage;
  CTRL_PR& global = stage.root().as<CTRL_PR>();
};

}  // namespace sortie
