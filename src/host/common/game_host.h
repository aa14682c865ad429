#pragma once

#include <string>

#include "app/game.h"
#include "host/common/house_ads.h"
#include "host/common/pointer_relay.h"
#include "platform/draw_list.h"

namespace sortie {

// What the desktop and the browser have in common: the loaded assets, the game with the ad cards
// above it, and the way of the pointer to one or the other. Points are stage pixels.
class GameHost {
 public:
  GameHost(const std::string& asset_folder, SoundDevice& sound, Storage& storage, Log& log,
           const AdUnits& ad_units);

  void press(Point point);
  void move(Point point) { pointer_.move(point); }
  void release() { pointer_.release(); }
  void cancel() { pointer_.cancel(); }
  void set_active(bool active);
  void close() const { game_.stage.close(); }

  void tick();
  const DrawList& picture(double pixel_scale);

  const Atlas& atlas() const { return atlas_; }
  Quality quality() const { return game_.stage.quality; }
  const Game& game() const { return game_; }

 private:
  ClipLibrary library_;
  Atlas atlas_;
  DrawList list_{library_, atlas_};
  HouseAds ads_;
  SeededRandom random_;
  Game game_;
  PointerRelay pointer_;
  bool active_ = true;
};

}  // namespace sortie
