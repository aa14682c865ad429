// The game as the page sees it. site/page.js owns the loop and the events, and calls in here.
#include <emscripten/bind.h>
#include <emscripten/html5.h>

#include <memory>

#include "core/sequence.h"
#include "host/common/frame_clock.h"
#include "host/common/game_host.h"
#include "host/gl/renderer.h"
#include "host/web/browser.h"

namespace sortie {
namespace {

void open_webgl() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = attributes.depth = attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context("#stage", &attributes);
  if (context <= 0) throw std::runtime_error("This browser has no WebGL, which the game needs.");
  emscripten_webgl_make_context_current(context);
}

// Nothing may be thrown into JavaScript, which would only see a number.
template <class Work>
void reporting_faults(Work work) {
  try {
    work();
  } catch (const std::exception& error) {
    emscripten::val::module_property("page").call<void>("fail", std::string(error.what()));
  }
}

// Positions and sizes are the canvas's pixels, and times are seconds.
class WebGame {
 public:
  WebGame(const std::string& app_unit, const std::string& video_unit,
          const std::string& interstitial_unit) {
    reporting_faults([&] {
      const AdUnits units = {app_unit, video_unit, interstitial_unit};
      if (const auto fault = fault_in(units)) {
        throw std::runtime_error("Bad settings: " + *fault + ".");
      }
      open_webgl();
      host_.emplace("/assets", sound_, storage_, log_, units);
      renderer_.emplace(host_->atlas());
    });
  }

  void refresh(double now, int width, int height) {
    const bool resized = width != width_ || height != height_;  // Which wipes the canvas.
    width_ = width;
    height_ = height;
    reporting_faults([&] {
      if (!clock_) clock_.emplace(now);
      sound_.report_completion();
      const int due = clock_->frames_due(now);
      for (int frame = 0; frame < due; ++frame) host_->tick();
      if (renderer_ && (due > 0 || resized)) {
        renderer_->draw(host_->picture(letterbox().scale), width, height, host_->quality());
      }
    });
  }

  void press(double x, double y) { host_->press(letterbox().to_view({x, y})); }
  void move(double x, double y) { host_->move(letterbox().to_view({x, y})); }
  void release() { host_->release(); }
  void cancel() { host_->cancel(); }
  void set_active(bool active) { host_->set_active(active); }

  void lose_context() { renderer_.reset(); }
  void restore_context() {
    reporting_faults([&] { renderer_.emplace(host_->atlas()); });
  }

  // The rest is for the browser test.
  int frame_count() const { return static_cast<int>(host_->game().stage.frame_count()); }

  // A clip's frame and middle on the stage, by its path from the screen that is showing. Null when
  // there is no such clip.
  emscripten::val inspect(const std::string& screen_class, const std::string& path) const {
    const Clip* sequence = host_->game().global.main_sequence;
    if (!sequence || sequence->children().empty()) return emscripten::val::null();
    const Clip& screen = *sequence->children().back();
    const Clip* clip = path.empty() ? &screen : screen.find(path);
    if (screen.class_name() != screen_class || !clip) return emscripten::val::null();
    emscripten::val facts = emscripten::val::object();
    facts.set("frame", clip->current_frame());
    facts.set("x", clip->bounds().center().x);
    facts.set("y", clip->bounds().center().y);
    facts.set("mechX", host_->game().global.p_pos_x);
    facts.set("timeLeft", host_->game().global.mission_time_now);
    return facts;
  }

 private:
  Letterbox letterbox() const { return {width_, height_}; }

  PageSound sound_;
  PageStorage storage_;
  PageLog log_;
  std::optional<GameHost> host_;
  std::optional<Renderer> renderer_;  // Gone while the context is lost.
  std::optional<FrameClock> clock_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace

EMSCRIPTEN_BINDINGS(iron_sortie) {
  emscripten::class_<WebGame>("WebGame")
      .constructor<const std::string&, const std::string&, const std::string&>()
      .function("refresh", &WebGame::refresh)
      .function("press", &WebGame::press)
      .function("move", &WebGame::move)
      .function("release", &WebGame::release)
      .function("cancel", &WebGame::cancel)
      .function("setActive", &WebGame::set_active)
      .function("loseContext", &WebGame::lose_context)
      .function("restoreContext", &WebGame::restore_context)
      .function("frameCount", &WebGame::frame_count)
      .function("inspect", &WebGame::inspect);
}

}  // namespace sortie
