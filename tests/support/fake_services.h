// In-memory services that a test can script and inspect.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace sortie {

// A channel is an index into `started`: the first sound gets 0, the third 2. Entries are never
// removed here, so old channels stay valid and the queue doubles as a history of what was played.
class FakeSound : public SoundDevice {
 public:
  struct Playback {
    std::string sound;
    // Stays at the starting offset until a test changes it, as no time passes in here.
    double position_ms;
    int loops;
    bool playing = true;
    std::function<void()> on_complete;
  };

  Channel play(std::string_view sound, int start_ms, int loops) override {
    started.push_back({.sound = std::string(sound),
                       .position_ms = static_cast<double>(start_ms),
                       .loops = loops});
    return static_cast<Channel>(started.size()) - 1;
  }
  // Unlike finish(), this leaves the completion handler uncalled.
  void stop(Channel channel) override { started[channel].playing = false; }
  double position_ms(Channel channel) override { return started[channel].position_ms; }
  void on_complete(Channel channel, std::function<void()> handler) override {
    started[channel].on_complete = std::move(handler);
  }

  // Lets the newest channel play to its end.
  void finish() {
    // Needs at least one sound to have been started, so callers with none must check first.
    Playback& last = started.back();
    // The flag is cleared before the handler runs, so the handler no longer hears this sound in
    // music(), and a second finish() doesn't call it again. A stopped channel completes nothing.
    if (std::exchange(last.playing, false) && last.on_complete) last.on_complete();
  }

  // The tunes that can be heard, joined by '+'.
  std::string music() const {
    std::string tunes;
    for (const Playback& each : started) {
      // In the order of starting, with a tune listed twice if it plays twice: mu_a and then mu_b
      // give "mu_a+mu_b". Silence gives an empty string.
      if (each.playing && each.sound.starts_with("mu_"))
        tunes += (tunes.empty() ? "" : "+") + each.sound;
    }
    return tunes;
  }

  // A deque, because a completion handler may start another sound: push_back leaves the existing
  // entries in place, so the handler that is running isn't moved.
  std::deque<Playback> started;
};

// Keeps each text under its name in a map that a test can fill or read directly. The two failure
// flags make the matching calls throw StorageError until they are cleared.
class MemoryStorage : public Storage {
 public:
  std::optional<std::string> read(const std::string& name) override {
    const auto found = texts.find(name);
    return found == texts.end() ? std::nullopt : std::optional(found->second);
  }
  void write(const std::string& name, const std::string& text) override {
    // Thrown before the map is touched, so the earlier text survives a failed write.
    if (writes_fail) throw StorageError("disk full");
    texts[name] = text;
  }
  void erase(const std::string& name) override { texts.erase(name); }
  std::string keep_aside(const std::string& name) override {
    if (keeping_fails) throw StorageError("no permission");
    // Copies the text and leaves the original under its name. A name that was never written makes
    // at() throw std::out_of_range, not a StorageError.
    kept.push_back(texts.at(name));
    return name + ".kept";
  }

  std::map<std::string, std::string> texts;
  std::vector<std::string> kept;
  bool writes_fail = false;
  bool keeping_fails = false;
};

// Loads at once, and notes what it is told to do.
class FakeAds : public AdService {
 public:
  bool supported() const override { return available; }
  void initialize(const std::string& unit) override { calls.push_back("initialize " + unit); }
  bool rewarded_video_ready() const override { return video_loaded; }
  void load_rewarded_video(const std::string& unit) override {
    calls.push_back("load " + unit);
    // Also takes away a video loaded earlier when the stock has run out.
    video_loaded = has_stock;
  }
  void show_rewarded_video() override {
    calls.emplace_back("show video");
    video_loaded = false;
    // Stays set until the test calls end_video(); a shown interstitial has no such state.
    video_showing = true;
  }
  bool interstitial_ready() const override { return interstitial_loaded; }
  void load_interstitial(const std::string& unit) override {
    calls.push_back("load " + unit);
    interstitial_loaded = has_stock;
  }
  void show_interstitial() override {
    calls.emplace_back("show interstitial");
    interstitial_loaded = false;
  }
  void show_banner() override { banner_showing = true; }
  void destroy_banner() override { banner_showing = false; }

  void end_video(bool rewarded) {
    // Cleared before the handlers run, so one that shows another video leaves the flag set. The
    // reward comes before the closing.
    video_showing = false;
    if (rewarded) on_video_rewarded();
    on_video_closed();
  }

  // Off at first, so supported() says no until a test turns it on.
  bool available = false;
  // Decides what the next load brings; an ad already loaded is not affected.
  bool has_stock = true;
  bool video_loaded = false;
  bool video_showing = false;
  bool interstitial_loaded = false;
  bool banner_showing = false;
  std::vector<std::string> calls;
};

// Gives the scripted numbers first; after them `always` when that is set, or else seeded ones.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::uint64_t seed) : seeded_(seed) {}

  double next() override {
    // Neither the script nor `always` draws from the seeded numbers, so those still begin with
    // their first one afterwards.
    if (script.empty()) return always ? *always : seeded_.next();
    const double number = script.front();
    script.pop_front();
    return number;
  }

  std::deque<double> script;
  std::optional<double> always;

 private:
  SeededRandom seeded_;
};

// Drops debug lines and keeps warnings in order, so a test can demand that there were none.
class MemoryLog : public Log {
 public:
  void debug(const std::string& /*line*/) override {}
  void warn(const std::string& line) override { warnings.push_back(line); }

  std::vector<std::string> warnings;
};

}  // namespace sortie
