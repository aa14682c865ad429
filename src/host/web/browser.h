// The platform's services as the page provides them. Each call goes straight to `Module.page`.
#pragma once

#include <emscripten/val.h>

#include <map>
#include <utility>

#include "platform/services.h"

namespace sortie {

// Completion is polled: report_completion asks the page whether the channels that have a handler
// are done, and runs the handler from C++.
class PageSound : public SoundDevice {
 public:
  Channel play(std::string_view sound, int start_ms, int loops) override {
    return sound_.call<int>("play", std::string(sound), start_ms, loops);
  }
  void stop(Channel channel) override {
    // Without its handler a stopped channel is no longer asked about, so stopping doesn't count as
    // completion.
    handlers_.erase(channel);
    sound_.call<void>("stop", channel);
  }
  double position_ms(Channel channel) override { return sound_.call<double>("position", channel); }
  void on_complete(Channel channel, std::function<void()> handler) override {
    handlers_[channel] = std::move(handler);
  }

  // Call between frames.
  void report_completion() {
    // At most one handler runs in a call, and the others wait for the next. It is taken out of the
    // map before it runs, so it may itself play, stop or set handlers: the loop goes no further,
    // and the extracted node keeps the function alive until it returns.
    for (auto entry = handlers_.begin(); entry != handlers_.end(); ++entry) {
      if (sound_.call<bool>("completed", entry->first)) return handlers_.extract(entry).mapped()();
    }
  }

 private:
  // Looked up once, at construction, so Module.page must have its sound by then.
  emscripten::val sound_ = emscripten::val::module_property("page")["sound"];
  std::map<Channel, std::function<void()>> handlers_;
};

class PageStorage : public Storage {
 public:
  std::optional<std::string> read(const std::string& name) override {
    // A null answer becomes nullopt, which keeps it apart from an empty text.
    const emscripten::val text = attempt("read", name);
    return text.isNull() ? std::nullopt : std::optional(text.as<std::string>());
  }
  void write(const std::string& name, const std::string& text) override {
    attempt("write", name, text);
  }
  void erase(const std::string& name) override { attempt("erase", name); }
  std::string keep_aside(const std::string& name) override {
    return attempt("keepAside", name).as<std::string>();
  }

 private:
  // C++ can't catch what JavaScript throws, so the page answers with a value or an error.
  emscripten::val attempt(const std::string& operation, const std::string& name,
                          const std::string& text = "") {
    const auto answer = storage_.call<emscripten::val>("attempt", operation, name, text);
    // Only a string in error counts as a failure. Otherwise value is the answer, which write and
    // erase ignore.
    if (!answer["error"].isString()) return answer["value"];
    const std::string error = answer["error"].as<std::string>();
    if (answer["lasting"].isTrue()) throw StorageUnavailable(error);
    throw StorageError(error);
  }

  emscripten::val storage_ = emscripten::val::module_property("page")["storage"];
};

class PageLog : public Log {
 public:
  void debug(const std::string& /*line*/) override {}
  void warn(const std::string& line) override {
    emscripten::val::module_property("page").call<void>("warn", line);
  }
};

}  // namespace sortie
