#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

namespace sortie {

// Sound through SDL_mixer, which streams one tune and mixes short effects beside it. Only a tune
// has a position and a completion. Without an audio device it says so once and stays silent.
class MixerSound : public SoundDevice {
 public:
  MixerSound(std::string folder, Log& log);
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;
  ~MixerSound() override;

  Channel play(std::string_view sound, int start_ms, int loops) override;
  void stop(Channel channel) override;
  double position_ms(Channel channel) override;
  void on_complete(Channel channel, std::function<void()> handler) override;

  // Call between frames.
  void report_completion();

 private:
  struct Tune {
    Channel channel = 0;
    // Null unless it plays.
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music{nullptr, Mix_FreeMusic};
    double last_position_ms = 0;
    std::function<void()> on_complete;
  };

  std::string file_of(std::string_view sound) const {
    return folder_ + "/" + std::string(sound) + ".ogg";
  }
  void play_tune(const std::string& file, int start_ms, int loops);
  void play_effect(const std::string& file, int loops);

  std::string folder_;
  Log& log_;
  bool open_;
  Channel last_channel_ = 0;
  Tune tune_;
  std::map<std::string, Mix_Chunk*> effects_;
};

}  // namespace sortie
