/*
 * Plays one tune at a time as SDL_mixer music and effects as chunks, told apart by the name's
 * prefix. Each play takes a fresh number, but only the latest tune's is kept, so calls with
 * another number change nothing. A tune's end is found by polling, so its handler runs inside
 * report_completion.
 */
#include "host/desktop/mixer_sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace sortie {
namespace {

// The system's sound library fills standard error with its own complaints when there is no device,
// which would bury the one line that tells the player so.
bool open_audio_quietly() {
  const int usual = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (usual >= 0) dup2(nowhere, STDERR_FILENO);
  const bool opened =
      SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  dup2(usual, STDERR_FILENO);
  close(usual);
  close(nowhere);
  return opened;
}

}  // namespace

MixerSound::MixerSound(std::string folder, Log& log)
    : folder_(std::move(folder)), log_(log), open_(open_audio_quietly()) {
  if (!open_) log_.warn(std::string("No audio device, so the game is silent: ") + SDL_GetError());
}

MixerSound::~MixerSound() {
  // The music must go here: the member's own destructor would free it only after the mixer has
  // closed.
  tune_.music.reset();
  for (const auto& effect : effects_) Mix_FreeChunk(effect.second);
  if (open_) Mix_CloseAudio();
  Mix_Quit();
}

SoundDevice::Channel MixerSound::play(std::string_view sound, int start_ms, int loops) {
  ++last_channel_;
  if (!open_) return last_channel_;
  log_.debug("Playing " + std::string(sound) + " from " + std::to_string(start_ms) + " ms");
  if (sound.starts_with("mu_")) {
    play_tune(file_of(sound), start_ms, loops);
  } else {
    play_effect(file_of(sound), loops);
  }
  return last_channel_;
}

void MixerSound::play_tune(const std::string& file, int start_ms, int loops) {
  tune_ = {};
  tune_.channel = last_channel_;
  // The channel is already set, so after a failed load its position reads 0 and its handler never
  // runs.
  tune_.music.reset(Mix_LoadMUS(file.c_str()));
  if (!tune_.music) return log_.warn(file + ": " + Mix_GetError());
  // A tune resumed at its very end is left unstarted, and so completes at once.
  const double start = start_ms / 1000.0;
  // In a tune of 2 s, a start_ms of 1995 gives 2.005, which isn't below 2.
  if (start + 0.01 < Mix_MusicDuration(tune_.music.get())) {
    Mix_FadeInMusicPos(tune_.music.get(), loops, 0, start);
  }
}

void MixerSound::play_effect(const std::string& file, int loops) {
  Mix_Chunk*& effect = effects_[file];
  if (!effect) effect = Mix_LoadWAV(file.c_str());
  if (!effect) return log_.warn(file + ": " + Mix_GetError());
  // This call counts repeats after the first play, so loops of 1 becomes 0.
  Mix_PlayChannel(-1, effect, loops - 1);
}

void MixerSound::stop(Channel channel) {
  if (channel != tune_.channel) return;
  // Read before the reset, as position_ms needs the music to work out a new value.
  tune_.last_position_ms = position_ms(channel);
  tune_.music.reset();
}

double MixerSound::position_ms(Channel channel) {
  if (channel != tune_.channel) return 0;
  Mix_Music* music = tune_.music.get();
  if (!music) return tune_.last_position_ms;
  return 1000 * (Mix_PlayingMusic() != 0 ? Mix_GetMusicPosition(music) : Mix_MusicDuration(music));
}

void MixerSound::on_complete(Channel channel, std::function<void()> handler) {
  if (channel == tune_.channel) tune_.on_complete = std::move(handler);
}

void MixerSound::report_completion() {
  if (!tune_.music || Mix_PlayingMusic() != 0 || !tune_.on_complete) return;
  stop(tune_.channel);
  // The handler is moved out before it runs, so it can start another tune and set that one's
  // handler.
  std::exchange(tune_.on_complete, nullptr)();
}

}  // namespace sortie
