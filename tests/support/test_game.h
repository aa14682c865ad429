#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/game.h"
#include "core/sequence.h"
#include "support/fake_services.h"

namespace sortie {

// The real clips, loaded once.
const ClipLibrary& game_library();

struct TestSetup {
  std::uint64_t seed = 1;
  bool ads = false;
  MemoryStorage storage;                      // What an earlier run left behind.
  std::function<void(ClipClasses&)> doubles;  // Replaces classes of the game.
};

// The whole game on fake services, driven frame by frame and through the pointer. It starts on the
// sequence's first step, from where it can be played from the logo on or skipped ahead.
class TestGame {
 public:
  explicit TestGame(const TestSetup& setup = {});

  // Shortcuts past the front screens, for a game that has not been ticked yet. Both read the save
  // record and then let `prepare` change the progress. They end with the screen's frame 1 done.
  void enter_hangar(const std::function<void(Progress&)>& prepare = {});
  void enter_battle(int mission, const std::function<void(Progress&)>& prepare = {});

  void tick(int frames = 1);
  // Returns how many frames it took, or -1 when it had not happened after `limit`.
  int tick_until(const std::function<bool()>& done, int limit = 1000);

  // Each takes two frames, and ends with the one in which the game sees it.
  void tap(Point point) { flick({}, point); }
  void tap(const Clip& button) { tap(button.bounds().center()); }
  void flick(Point by, Point from = {300, 150});

  // These take no frame themselves.
  void press(Point point);
  // Moves the pointer as a finger on the screen does, so that no drag or flick passes by a gesture
  // that no player could make: a point off the stage throws.
  void move_pointer(Point point);
  void release() const { stage.release(); }

  main_sequence1& sequence() const { return *global.main_sequence; }
  int step() const { return sequence().current_frame(); }
  Clip& screen() const { return *sequence().children().back(); }

  FakeSound sound;
  MemoryStorage storage;
  FakeAds ads;
  ScriptedRandom random;
  MemoryLog log;

 private:
  ClipClasses classes_for(const TestSetup& setup);

  Game game_;

 public:
  Stage& stage = game_.stage;
  CTRL_PR& global = game_.global;
};

}  // namespace sortie
