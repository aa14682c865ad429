#pragma once

#include <vector>

#include "support/test_game.h"

namespace sortie {

// Plays without sense: taps, flicks, holds, focus changes and ad events, all from one seed. Most
// taps go to something with a name, or it would seldom get past the first window.
class Monkey {
 public:
  Monkey(TestGame& game, std::uint64_t seed) : game_(game), random_(seed) {}

  // Any armor with any weapons and settings, and any number of missions cleared.
  void scramble(Progress& progress);
  // Does whatever is due, and runs one frame.
  void play_frame();

  int below(int count) { return static_cast<int>(random_.next() * count); }

 private:
  bool chance(double share) { return random_.next() < share; }
  Point any_point(const Rect& area);
  Point any_control();
  void find_controls(const Clip& clip);
  void start_gesture();
  void interrupt();

  TestGame& game_;
  SeededRandom random_;
  std::vector<Point> controls_;
  Point speed_;
  int frames_to_hold_ = 0;
};

}  // namespace sortie
