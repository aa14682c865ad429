#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/clip.h"
#include "platform/clip_classes.h"
#include "platform/clip_library.h"

namespace sortie {

constexpr int frames_per_second = 30;
constexpr Rect stage_area = Rect::sized(0, 0, 600, 300);

enum class Quality { high, low };

// A tree of clips and the clock that drives it. One frame is, in this order:
//   1. every playing clip advances;
//   2. the frame handlers run, in the order of their registration;
//   3. the scripts of the frames that were entered run, parents before children.
// The frame 1 scripts of new clips go ahead of all other waiting scripts, so a script never meets
// a clip that was created earlier in the frame and has not been set up yet.
class Stage {
 public:
  // Creates the root clip and runs its first frame.
  Stage(const ClipLibrary& library, ClipClasses classes, std::string_view root_class);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void tick();

  // Runs the scripts that are waiting. A tick ends with this; code that creates clips between
  // ticks calls it to finish their first frame.
  void run_scripts();

  // Events from the host, between frames.
  void move_pointer(Point point) { pointer_ = point; }
  void press() const { notify(on_press); }
  void release() const { notify(on_release); }
  // The press ended without a release, because the game lost the focus or the system took the
  // touch. Whatever the finger was on must not take it as a tap.
  void cancel_press() const { notify(on_cancel_press); }
  void activate() const { notify(on_activate); }
  void deactivate() const { notify(on_deactivate); }
  void close() const { notify(on_close); }

  std::function<void()> on_press;
  std::function<void()> on_release;
  std::function<void()> on_cancel_press;
  std::function<void()> on_activate;
  std::function<void()> on_deactivate;
  std::function<void()> on_close;

  Quality quality = Quality::high;

  Point pointer() const { return pointer_; }
  long long frame_count() const { return frame_count_; }
  Clip& root() const { return *root_; }
  const ClipLibrary& library() const { return library_; }

 private:
  friend class Clip;

  struct Handler {
    HandlerId id;
    const Clip* owner;  // Null once dropped; the function may still be running.
    std::function<void()> run;
  };

  static void notify(const std::function<void()>& listener) {
    if (listener) listener();
  }

  std::unique_ptr<Clip> create(const ClipDefinition& definition, Clip* parent, const Layer* layer);
  std::unique_ptr<Clip> create_placed(const Layer& layer, Clip& parent);

  HandlerId add_handler(const Clip& owner, std::function<void()> handler);
  void drop_handler(HandlerId id);
  void drop_handlers_of(const Clip& owner);
  void run_handlers();
  void finish_frame();

  const ClipLibrary& library_;
  ClipClasses classes_;
  ClipDefinition no_timeline_;  // For named pictures, boxes and texts.
  std::deque<Handler> handlers_;
  HandlerId last_handler_ = 0;
  std::vector<Clip*> newborn_;
  std::vector<Clip*> entered_;
  std::vector<std::unique_ptr<Clip>> removed_;
  std::unique_ptr<Clip> root_;
  Point pointer_;
  long long frame_count_ = 1;
};

}  // namespace sortie
