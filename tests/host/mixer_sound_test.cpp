/*
 * Plays a real tune through the mixer to check when completion is reported and what position a
 * channel gives. Playback runs in real time, so the tests poll with a time limit, and completions
 * are counted by callbacks set on the channel.
 */
#include "host/desktop/mixer_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/fake_services.h"

namespace sortie {
namespace {

// The real mixer, playing in real time into SDL's silent driver.
struct Mixer : testing::Test {
  Mixer() {
    // SDL reads the driver's name when audio opens, so this must precede the making of the sound,
    // which in turn must precede the loading of music.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    sound.emplace(folder, log);
    Mix_Music* music = Mix_LoadMUS((folder + "/mu_inter01.ogg").c_str());
    length_ms = static_cast<int>(1000 * Mix_MusicDuration(music));
    Mix_FreeMusic(music);
  }
  ~Mixer() override {
    // The mixer must be gone before SDL shuts down beneath it.
    sound.reset();
    SDL_Quit();
  }

  // Gives up after 1000 waits of 10 ms, about ten seconds, and then asks once more, so that the
  // last wait counts too.
  bool play_until(const std::function<bool()>& done) {
    for (int tries = 0; tries < 1000 && !done(); ++tries) {
      SDL_Delay(10);
      sound->report_completion();
    }
    return done();
  }

  std::string folder = IRON_SORTIE_ASSETS "/sound";
  MemoryLog log;
  std::optional<MixerSound> sound;
  int length_ms = 0;
  int completions = 0;
};

TEST_F(Mixer, ATuneResumedNearOrAtItsEndCompletesOnce) {
  for (const int rest_ms : {200, 0}) {
    completions = 0;
    sound->on_complete(sound->play("mu_inter01", length_ms - rest_ms, 1), [&] { ++completions; });
    EXPECT_TRUE(play_until([&] { return completions > 0; })) << rest_ms;
    // One more report after the completion would expose a second callback.
    sound->report_completion();
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Mixer, ThePositionStartsOverWithEachPassAndOutlastsAStop) {
  const SoundDevice::Channel channel = sound->play("mu_inter01", length_ms - 200, 999);
  sound->on_complete(channel, [&] { ++completions; });
  ASSERT_TRUE(play_until([&] {
    const double position = sound->position_ms(channel);
    // Play starts 200 ms before the end, so a position over 1000 ms short of it can only belong to
    // a later pass.
    return position > 100 && position < length_ms - 1000;
  }));
  sound->stop(channel);
  sound->report_completion();
  EXPECT_GT(sound->position_ms(channel), 100);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace sortie
