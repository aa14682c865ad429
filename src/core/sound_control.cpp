#include "core/sound_control.h"

namespace sortie {
namespace {

constexpr int loops_per_channel = 999;

}  // namespace

void SoundControl::ctlr_bgm(std::string_view tune) {
  bgm_1shot = false;
  if (tune == mu_stop) {
    bgm_playing = Music::music_stopped;
    stop_bgm_channel();
  } else {
    bgm = tune;
    start(0, loops_per_channel);
  }
}

void SoundControl::ctlr_bgm_1shot(std::string_view tune) {
  bgm_1shot = true;
  bgm = tune;
  start(0, 1);
}

void SoundControl::stop_bgm_channel() {
  if (bgm_channel) device_.stop(*bgm_channel);
}

void SoundControl::bgm_ctrl() {
  if (bgm_1shot || bgm_playing != Music::music_playing || loop_armed_ || !bgm_channel) return;
  device_.on_complete(*bgm_channel, [this] { bgm_loop(); });
  loop_armed_ = true;
}

void SoundControl::suspend_bgm() {
  if (bgm_channel) BGMpausePosition = static_cast<int>(device_.position_ms(*bgm_channel));
  stop_bgm_channel();
  if (bgm_playing == Music::music_playing) bgm_playing = Music::music_suspended;
}

// Only the rest of the tune is played; the keeper takes it from there.
void SoundControl::resume_bgm() {
  if (bgm_playing == Music::music_suspended) start(BGMpausePosition, 1);
}

void SoundControl::start(int position_ms, int loops) {
  // The game goes on while the player is away, but a tune that falls due then waits for the return.
  if (away_) {
    bgm_playing = Music::music_suspended;
    BGMpausePosition = position_ms;
    return;
  }
  bgm_playing = Music::music_playing;
  bgm_channel = device_.play(bgm, position_ms, loops);
  loop_armed_ = false;
}

void SoundControl::bgm_loop() { start(0, loops_per_channel); }

}  // namespace sortie
