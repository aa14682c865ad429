#pragma once

#include <optional>
#include <string>

#include "platform/services.h"
#include "platform/stage.h"

namespace sortie {

// What is wrong with these settings, or nothing. They are either all empty, which turns ads off, or
// all of the form local-<16 digits>/<10 digits> with one publisher number.
std::optional<std::string> fault_in(const AdUnits& units);

// The game's own ad service. It shows locally drawn cards, on a stage of its own above the game.
class HouseAds : public AdService {
 public:
  HouseAds(const ClipLibrary& library, bool enabled);

  bool supported() const override { return enabled_; }
  void initialize(const std::string& /*unit*/) override {}
  bool rewarded_video_ready() const override { return video_loaded_; }
  void load_rewarded_video(const std::string& /*unit*/) override { video_loaded_ = true; }
  void show_rewarded_video() override;
  bool interstitial_ready() const override { return interstitial_loaded_; }
  void load_interstitial(const std::string& /*unit*/) override { interstitial_loaded_ = true; }
  void show_interstitial() override;
  void show_banner() override { banner_.set_visible(true); }
  void destroy_banner() override { banner_.set_visible(false); }

  void tick();
  // While a card covers the screen, presses go to press() and not to the game.
  bool covers_screen() const { return card() != Card::none; }
  void press(Point point);
  const Clip& picture() const { return stage_.root(); }

 private:
  // The frames of the root clip.
  enum class Card { none = 1, interstitial, video };

  Card card() const { return static_cast<Card>(stage_.root().current_frame()); }
  void show(Card card) { stage_.root().goto_and_stop(static_cast<int>(card)); }
  void end_video(bool rewarded);

  Stage stage_;
  Clip& banner_ = stage_.root().child("banner");
  bool enabled_;
  bool video_loaded_ = false;
  bool interstitial_loaded_ = false;
};

}  // namespace sortie
