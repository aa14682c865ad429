// The desktop game: options, the window's events and the loop.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "core/save_record.h"
#include "host/common/frame_clock.h"
#include "host/common/game_host.h"
#include "host/common/stderr_log.h"
#include "host/desktop/file_storage.h"
#include "host/desktop/mixer_sound.h"
#include "host/desktop/save_folder.h"
#include "host/desktop/window.h"

namespace sortie {
namespace {

constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

struct Options {
  bool fullscreen = false;
  bool verbose = false;
  std::string save_dir;
  AdUnits ad_units;
};

void describe_options(CLI::App& app, Options& options) {
  app.set_version_flag("--version", "iron-sortie " IRON_SORTIE_VERSION);
  app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 switches)");
  app.add_option("--save-dir", options.save_dir, "Keep the save record in this folder")
      ->type_name("DIR");
  app.add_flag("--verbose", options.verbose, "Write the debug log to standard error");
  const auto add_unit = [&](const char* name, std::string& unit, const char* variable,
                            const char* help) {
    app.add_option(name, unit, help)
        ->envname(variable)
        ->type_name("UNIT")
        ->group("Ad units (all or none; local-<16 digits>/<10 digits>)");
  };
  add_unit("--ad-app", options.ad_units.app, "IRON_SORTIE_AD_APP", "Starts the service");
  add_unit("--ad-video", options.ad_units.rewarded_video, "IRON_SORTIE_AD_VIDEO",
           "The rewarded video");
  add_unit("--ad-interstitial", options.ad_units.interstitial, "IRON_SORTIE_AD_INTERSTITIAL",
           "The interstitial");
}

std::string take_path(char* from_sdl, const std::string& what) {
  if (!from_sdl) throw std::runtime_error("can't find " + what + ": " + SDL_GetError());
  std::string path = from_sdl;
  SDL_free(from_sdl);
  return path;
}

// Beside the program in a build folder, or in the data folder of an installation.
std::string find_assets() {
  const std::filesystem::path program = take_path(SDL_GetBasePath(), "the program's folder");
  const std::filesystem::path installed =
      (program / IRON_SORTIE_INSTALLED_ASSETS).lexically_normal();
  const bool use_installed =
      !std::filesystem::exists(program / "assets") && std::filesystem::exists(installed);
  std::string folder = use_installed ? installed : program / "assets";
  require_listed_assets(folder);
  return folder;
}

// The signals that ask the game to stop: a key in the terminal, the system or a supervisor, and a
// terminal that was closed. Each leaves as the window's close button does, with the progress saved.
constexpr std::pair<int, const char*> stop_signals[] = {
    {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

volatile std::sig_atomic_t stop_signal = 0;  // The one that came, or 0.

void take_signals() {
  // SDL would take only the first two, and turn them into a closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = [](int number) { stop_signal = number; };
  sigemptyset(&action.sa_mask);
  for (const auto& [number, name] : stop_signals) sigaction(number, &action, nullptr);
  // A log that nobody reads any more, as when its pipe has closed, is dropped and ends nothing.
  std::signal(SIGPIPE, SIG_IGN);
}

// Were standard error closed, the next file that the game opened, the display's connection say,
// would take its place and get the log.
void keep_standard_streams() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
  }
}

const char* name_of(int number) {
  for (const auto& [signal, name] : stop_signals) {
    if (signal == number) return name;
  }
  return "a signal";
}

double seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Desktop {
 public:
  Desktop(const Options& options, Log& log)
      : log_(log),
        window_(options.fullscreen),
        sound_(assets_ + "/sound", log),
        storage_(find_save_folder(options.save_dir), save_store_name),
        host_(assets_, sound_, storage_, log, options.ad_units) {
    window_.when_display_lost([this] { host_.close(); });
  }
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  ~Desktop() { window_.when_display_lost(nullptr); }

  void run() {
    try {
      play();
    } catch (...) {
      // A fault in the assets may show only in play, and what was won until then still counts.
      host_.close();
      throw;
    }
    if (stop_signal != 0) log_.debug(std::string("Stopping on ") + name_of(stop_signal) + ".");
    host_.close();
  }

 private:
  void play() {
    FrameClock clock(seconds_now());
    while (!closing_ && stop_signal == 0) {
      const int due = clock.frames_due(seconds_now());
      for (int frame = 0; frame < due; ++frame) host_.tick();
      if (due > 0 && !window_.minimized()) draw();
      sound_.report_completion();
      take_events_until(clock.next_frame());
    }
  }

  void draw() {
    const auto [width, height] = window_.pixels();
    renderer_.draw(host_.picture(Letterbox(width, height).scale), width, height, host_.quality());
    window_.present();
  }

  // The game only looks at its input once a frame, so nothing is lost by sleeping first.
  void take_events_until(double time) {
    SDL_Delay(static_cast<Uint32>(std::max(0.0, std::ceil((time - seconds_now()) * 1000))));
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) handle(event);
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        closing_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          host_.press(window_.to_stage(event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        host_.move(window_.to_stage(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) host_.release();
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) window_.toggle_fullscreen();
        break;
      case SDL_WINDOWEVENT:
        window_.handle(event.window);
        handle(event.window);
        break;
      default:
        break;
    }
  }

  void handle(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        return host_.set_active(false);
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        return host_.set_active(true);
      // A window that is hidden sees no release, and one that comes back has none to see.
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        return host_.cancel();
      default:
        return;
    }
  }

  Log& log_;
  std::string assets_ = find_assets();
  Window window_;
  MixerSound sound_;
  FileStorage storage_;
  GameHost host_;
  Renderer renderer_{host_.atlas()};
  bool closing_ = false;
};

int run(int argc, char** argv) {
  keep_standard_streams();
  Options options;
  CLI::App app("Iron Sortie, a side-view mech action game.", "iron-sortie");
  describe_options(app, options);
  try {
    app.parse(argc, argv);
    if (const auto fault = fault_in(options.ad_units)) throw CLI::ValidationError(*fault);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : exit_usage;
  }
  take_signals();
  StderrLog log(options.verbose);
  Desktop(options, log).run();
  return 0;
}

}  // namespace
}  // namespace sortie

int main(int argc, char** argv) try {
  return sortie::run(argc, argv);
} catch (const std::exception& error) {
  sortie::StderrLog(false).warn(error.what());
  return sortie::exit_failure;
}
