#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace sortie {

// Given to ctlr_bgm in place of a tune.
constexpr std::string_view mu_stop = "mu_stop";

// The one music channel, and the sound effects beside it. A tune that falls due while the player
// is away waits for their return; whether they are away, it reads from the record, where the root's
// activation handlers keep it.
class SoundControl {
 public:
  SoundControl(SoundDevice& device, const bool& away) : device_(device), away_(away) {}
  SoundControl(const SoundControl&) = delete;
  SoundControl& operator=(const SoundControl&) = delete;
  ~SoundControl() { stop_bgm_channel(); }  // Its completion handler points here.

  // Starts a tune that repeats. Whoever started the last one has stopped it.
  void ctlr_bgm(std::string_view tune);
  void ctlr_bgm_1shot(std::string_view tune);
  void ctlr_se(std::string_view sound) { device_.play(sound, 0, 1); }

 protected:
  // Every frame: sees to it that a repeating tune starts over when its channel runs out.
  void bgm_ctrl();
  // The root calls these when the player leaves the app, and when they are back and no longer away.
  void suspend_bgm();
  void resume_bgm();

 private:
  enum class Music { music_stopped, music_playing, music_suspended };

  void start(int position_ms, int loops);
  void stop_bgm_channel();
  void bgm_loop();

  SoundDevice& device_;
  const bool& away_;
  std::string bgm;
  std::optional<SoundDevice::Channel> bgm_channel;
  Music bgm_playing = Music::music_stopped;
  bool bgm_1shot = false;
  bool loop_armed_ = false;
  int BGMpausePosition = 0;
};

}  // namespace sortie
