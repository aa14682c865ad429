// Everything that the game needs from the world outside, as small interfaces that a host provides.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sortie {

class SoundDevice {
 public:
  using Channel = int;

  virtual ~SoundDevice() = default;

  // Starts a sound from a position and plays it `loops` times back to back.
  virtual Channel play(std::string_view sound, int start_ms, int loops) = 0;
  virtual void stop(Channel channel) = 0;
  // The position within the current pass. A channel that has stopped or ended keeps its last.
  virtual double position_ms(Channel channel) = 0;
  // Called between frames once the last loop has played; never for a channel that was stopped.
  virtual void on_complete(Channel channel, std::function<void()> handler) = 0;
};

// Named texts that outlive the run. Each call throws StorageError when it can't do its job.
class Storage {
 public:
  virtual ~Storage() = default;

  virtual std::optional<std::string> read(const std::string& name) = 0;
  // All or nothing: after a failure the old text is still whole.
  virtual void write(const std::string& name, const std::string& text) = 0;
  virtual void erase(const std::string& name) = 0;
  // Keeps the stored text under a second name that overwrites nothing, and returns that name.
  virtual std::string keep_aside(const std::string& name) = 0;
};

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The storage can't be written for the rest of the run: another copy of the game holds it, or
// there is nowhere to keep it. What it holds may still be read.
class StorageUnavailable : public StorageError {
 public:
  using StorageError::StorageError;
};

// The operator's ad-unit identifiers.
struct AdUnits {
  std::string app;
  std::string rewarded_video;
  std::string interstitial;
};

class AdService {
 public:
  virtual ~AdService() = default;

  virtual bool supported() const = 0;
  virtual void initialize(const std::string& unit) = 0;

  virtual bool rewarded_video_ready() const = 0;
  virtual void load_rewarded_video(const std::string& unit) = 0;
  virtual void show_rewarded_video() = 0;

  virtual bool interstitial_ready() const = 0;
  virtual void load_interstitial(const std::string& unit) = 0;
  virtual void show_interstitial() = 0;

  virtual void show_banner() = 0;  // At the bottom left.
  virtual void destroy_banner() = 0;

  // Called between frames. A video that grants its reward does so before it closes.
  std::function<void()> on_video_rewarded;
  std::function<void()> on_video_closed;
};

class Random {
 public:
  virtual ~Random() = default;

  // Uniform in [0, 1). Draw once to a statement: compilers differ in the order of operands.
  virtual double next() = 0;
};

// The same numbers from the same seed with every standard library, which std's distributions do
// not promise.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed = std::random_device()()) : engine_(seed) {}

  double next() override { return static_cast<double>(engine_() >> 11) * 0x1p-53; }

 private:
  std::mt19937_64 engine_;
};

class Log {
 public:
  virtual ~Log() = default;

  virtual void debug(const std::string& line) = 0;  // For developers; usually silent.
  virtual void warn(const std::string& line) = 0;   // Something the player should hear of.
};

struct Services {
  SoundDevice& sound;
  Storage& storage;
  AdService& ads;
  Random& random;
  Log& log;
  AdUnits ad_units;
};

}  // namespace sortie
