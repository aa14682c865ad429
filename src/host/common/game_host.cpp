#include "host/common/game_host.h"

#include <utility>

namespace sortie {

GameHost::GameHost(const std::string& asset_folder, SoundDevice& sound, Storage& storage, Log& log,
                   const AdUnits& ad_units)
    : library_(asset_folder),
      atlas_(asset_folder, library_),
      ads_(library_, !ad_units.app.empty()),
      game_(library_, game_classes({sound, storage, ads_, random_, log, ad_units})) {}

void GameHost::press(Point point) {
  ads_.covers_screen() ? ads_.press(point) : pointer_.press(point);
}

void GameHost::set_active(bool active) {
  if (std::exchange(active_, active) == active) return;
  if (active) return game_.stage.activate();
  // The finger lifts where the game no longer sees it, so its press must not turn into a tap.
  pointer_.cancel();
  game_.stage.deactivate();
}

void GameHost::tick() {
  // A video that ran out unwatched would restart the battle while the player is away.
  if (active_) ads_.tick();
  pointer_.deliver(game_.stage);
  game_.stage.tick();
}

const DrawList& GameHost::picture(double pixel_scale) {
  list_.start(pixel_scale);
  list_.add(game_.stage.root());
  list_.add(ads_.picture());
  return list_;
}

}  // namespace sortie
