#pragma once

#include "core/record.h"
#include "platform/services.h"

namespace sortie {

// Serves the record's ad flags, so that no screen talks to the ad service itself. It exists only
// where the service is supported; elsewhere the requests simply stay unanswered.
class AdBridge {
 public:
  AdBridge(AdFlags& flags, AdService& service, AdUnits units);
  AdBridge(const AdBridge&) = delete;
  AdBridge& operator=(const AdBridge&) = delete;
  ~AdBridge();

  void PR_PLAY();

 private:
  enum class Video { none, rewarded, closed_rewarded, closed_unrewarded };

  void serve_video();
  void serve_interstitial();
  void serve_banner();
  void onRewardedVideoRewarded();
  void onRewardedVideoClosed();

  AdFlags& flags_;
  AdService& service_;
  AdUnits units_;
  Video movie_end_local = Video::none;
};

}  // namespace sortie
