/*
 * Polls the ad flags on each `PR_PLAY` and turns requests into calls to the ad service. A video's
 * outcome comes back the other way: the service's callbacks note it in `movie_end_local`, and a
 * later poll copies it into the flags.
 */
#include "core/ad_bridge.h"

#include <utility>

namespace sortie {
namespace {

// Marking the request as taken makes it count once, although the flags are polled again and again.
bool take(Request& request) {
  if (request != Request::asked) return false;
  request = Request::taken;
  return true;
}

}  // namespace

AdBridge::AdBridge(AdFlags& flags, AdService& service, AdUnits units)
    : flags_(flags), service_(service), units_(std::move(units)) {
  service_.initialize(units_.app);
  service_.on_video_rewarded = [this] { onRewardedVideoRewarded(); };
  service_.on_video_closed = [this] { onRewardedVideoClosed(); };
}

AdBridge::~AdBridge() {
  // The callbacks capture `this`, and the service is only borrowed, so it could otherwise call
  // into a destroyed bridge.
  service_.on_video_rewarded = nullptr;
  service_.on_video_closed = nullptr;
}

void AdBridge::PR_PLAY() {
  serve_video();
  serve_interstitial();
  serve_banner();
}

void AdBridge::serve_video() {
  if (take(flags_.movie_load_start)) {
    if (!service_.rewarded_video_ready()) service_.load_rewarded_video(units_.rewarded_video);
    // Clearing these before the tests below means that a show request left from earlier isn't
    // served in the same poll.
    flags_.play_movie = Request::idle;
    flags_.movie_end = VideoEnd::none;
    flags_.is_video_ready = VideoReady::not_asked;
    flags_.continue_flg = Continue::none;
    movie_end_local = Video::none;
  }
  if (flags_.is_video_ready == VideoReady::asked) {
    // Answered once for each question: the flag leaves `asked` here, so a fresh check has to ask
    // again.
    flags_.is_video_ready =
        service_.rewarded_video_ready() ? VideoReady::ready : VideoReady::not_ready;
  }
  if (take(flags_.play_movie)) service_.show_rewarded_video();
  // The answer is repeated every frame until the next battle is prepared.
  if (movie_end_local == Video::closed_rewarded) flags_.movie_end = VideoEnd::rewarded;
  if (movie_end_local == Video::closed_unrewarded) flags_.movie_end = VideoEnd::unrewarded;
}

void AdBridge::serve_interstitial() {
  if (take(flags_.inters_load_start)) {
    if (!service_.interstitial_ready()) service_.load_interstitial(units_.interstitial);
    flags_.play_inters = Request::idle;
  }
  if (take(flags_.play_inters)) service_.show_interstitial();
}

void AdBridge::serve_banner() {
  if (flags_.banner_flg == Banner::asked) {
    flags_.banner_flg = Banner::shown;
    service_.show_banner();
  } else if (flags_.banner_flg == Banner::remove) {
    flags_.banner_flg = Banner::none;
    service_.destroy_banner();
  }
}

void AdBridge::onRewardedVideoRewarded() { movie_end_local = Video::rewarded; }

void AdBridge::onRewardedVideoClosed() {
  // This relies on the reward being reported before the close; a close without one counts as
  // unrewarded.
  movie_end_local =
      movie_end_local == Video::rewarded ? Video::closed_rewarded : Video::closed_unrewarded;
}

}  // namespace sortie
