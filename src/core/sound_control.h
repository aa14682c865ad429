#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace sortie {

// Given to ctlr_bgm in place of a tune.
constexpr std::string_view mu_stop = "mu_stop";

// The one music channel, and the sound effects beside it.
class SoundControl {
 public:
  explicit SoundControl(SoundDevice& device) : device_(device) {}
  SoundControl(const SoundControl&) = delete;
  SoundControl& operator=(const SoundControl&) = delete;
  ~SoundControl() { stop_bgm_channel(); }  // Its completion handler points here.

  // Starts a tune that repeats. Whoever started the last one has stopped it.
  void ctlr_bgm(std::string_view tune);
  void ctlr_bgm_1shot(std::string_view tune);
  void ctlr_se(std::string_view sound) { device_.play(sound, 0, 1); }
  // The player has left the app and not come back yet.
  bool away() const { return away_; }

 protected:
  // Every frame: sees to it that a repeating tune starts over when its channel runs out.
  void bgm_ctrl();
  void suspend_bgm();
  void resume_bgm();

 private:
  enum class Music { music_stopped, music_playing, music_suspended };

  void start(int position_ms, int loops);
  void stop_bgm_channel();
  void bgm_loop();

  SoundDevice& device_;
  std::string bgm;
  std::optional<SoundDevice::Channel> bgm_channel;
  Music bgm_playing = Music::music_stopped;
  bool bgm_1shot = false;
  bool loop_armed_ = false;
  bool away_ = false;  // The player has left the app.
  int BGMpausePosition = 0;
};

}  // namespace sortie
