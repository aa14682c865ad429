/*
 * Checks the ad unit settings and runs the ad cards, with the root clip's current frame as the
 * record of which card is up. A video ends at its last frame with the reward, or at its close
 * button without it, and both ways meet in end_video(). An interstitial goes at a press anywhere
 * and calls nothing back.
 */
#include "host/common/house_ads.h"

#include <string_view>
#include <utility>

namespace sortie {
namespace {

constexpr std::string_view unit_form = "local-################/##########";

bool well_formed(const std::string& unit) {
  const auto fits = [](char wanted, char found) {
    return wanted == '#' ? found >= '0' && found <= '9' : found == wanted;
  };
  // Given both ends, equal() also rejects a unit that is too short or too long.
  return std::equal(unit_form.begin(), unit_form.end(), unit.begin(), unit.end(), fits);
}

std::string publisher_of(const std::string& unit) { return unit.substr(0, unit.find('/')); }

}  // namespace

std::optional<std::string> fault_in(const AdUnits& units) {
  const std::array all = {units.app, units.rewarded_video, units.interstitial};
  // Three empty units turn ads off; one or two are a fault.
  const auto unset = std::count(all.begin(), all.end(), "");
  if (unset == std::ssize(all)) return std::nullopt;
  if (unset > 0) return "set all three ad units, or none";
  for (const std::string& unit : all) {
    if (!well_formed(unit)) {
      return "'" + unit + "' is not an ad unit: expected local-<16 digits>/<10 digits>";
    }
    if (publisher_of(unit) != publisher_of(units.app)) {
      return "the three ad units must have one publisher number";
    }
  }
  return std::nullopt;
}

HouseAds::HouseAds(const ClipLibrary& library, bool enabled)
    : stage_(library, {}, "house_ads"), enabled_(enabled) {
  banner_.set_visible(false);
}

// A house video needs no loading, so it is shown even unloaded and the game always gets its answer.
void HouseAds::show_rewarded_video() {
  video_loaded_ = false;
  show(Card::video);
}

void HouseAds::show_interstitial() {
  // The loaded flag is spent even if another card is up.
  if (std::exchange(interstitial_loaded_, false) && !covers_screen()) show(Card::interstitial);
}

void HouseAds::tick() {
  stage_.tick();
  if (card() != Card::video) return;
  const Clip& video = stage_.root().child("card");
  if (video.current_frame() == video.total_frames()) end_video(true);
}

void HouseAds::press(Point point) {
  if (card() == Card::interstitial) show(Card::none);
  if (card() == Card::video && stage_.root().child("card.btn_close").hit_test(point)) {
    end_video(false);
  }
}

void HouseAds::end_video(bool rewarded) {
  // The card goes first, so a callback that shows another ad doesn't have it taken down here.
  show(Card::none);
  if (rewarded && on_video_rewarded) on_video_rewarded();
  if (on_video_closed) on_video_closed();
}

}  // namespace sortie
