/*
 * Builds the game on fake services and drives it by frames and pointer events. The clip library is
 * loaded on first use and shared by all games in the process. Waiting and gestures are both built
 * on `tick`, while the two shortcuts set up progress, jump the sequence and run the scripts
 * without a tick.
 */
#include "support/test_game.h"

#include <stdexcept>

namespace sortie {

const ClipLibrary& game_library() {
  static const ClipLibrary library(IRON_SORTIE_ASSETS);
  return library;
}

// `classes_for` runs while `game_` is being initialised, so the fakes it uses must be declared
// before `game_`.
TestGame::TestGame(const TestSetup& setup)
    : storage(setup.storage), random(setup.seed), game_(game_library(), classes_for(setup)) {
  tick();
}

ClipClasses TestGame::classes_for(const TestSetup& setup) {
  ads.available = setup.ads;
  ClipClasses classes =
      game_classes({sound, storage, ads, random, log, {"app", "video", "interstitial"}});
  if (setup.doubles) setup.doubles(classes);
  return classes;
}

void TestGame::enter_hangar(const std::function<void(Progress&)>& prepare) {
  global.save_read();
  if (prepare) prepare(global);
  sequence().goto_and_play(seq_hangar);
  stage.run_scripts();
}

void TestGame::enter_battle(int mission, const std::function<void(Progress&)>& prepare) {
  global.save_read();
  // Runs after the save is read, which could otherwise overwrite its changes; the mission is set
  // later still, so the argument wins.
  if (prepare) prepare(global);
  global.mission_id_now = mission;
  sequence().init_before_game();
  sequence().goto_and_play(seq_battle);
  stage.run_scripts();
}

void TestGame::tick(int frames) {
  for (int i = 0; i < frames; ++i) stage.tick();
}

int TestGame::tick_until(const std::function<bool()>& done, int limit) {
  for (int frames = 0; frames < limit; ++frames) {
    if (done()) return frames;
    tick();
  }
  // One last check after the final tick: with a limit of 3, success on the third tick returns 3.
  return done() ? limit : -1;
}

void TestGame::flick(Point by, Point from) {
  press(from);
  tick();
  if (by != Point{}) move_pointer({from.x + by.x, from.y + by.y});
  release();
  tick();
}

void TestGame::press(Point point) {
  stage.move_pointer(point);
  stage.press();
}

void TestGame::move_pointer(Point point) {
  if (!stage_area.contains(point)) {
    throw std::logic_error("The pointer went off the stage, to (" + std::to_string(point.x) + ", " +
                           std::to_string(point.y) + ")");
  }
  stage.move_pointer(point);
}

}  // namespace sortie
