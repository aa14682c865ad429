#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>

#include "host/gl/renderer.h"

namespace sortie {

// SDL, its window and the OpenGL ES context. Throws when there is no display to be seen on.
class Window {
 public:
  explicit Window(bool fullscreen);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  struct Size {
    int width = 0;
    int height = 0;
  };

  // The size of what is drawn on, in the display's pixels, of which a high-DPI one has several to
  // a point of the window. The pointer is mapped by it too. It is asked for anew only when it may
  // have changed: at a switch to or from fullscreen and on the window's own events.
  Size pixels() const { return drawable_; }
  Point to_stage(int x, int y) const;
  bool minimized() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0; }

  void toggle_fullscreen();
  // Takes each of the window's own events: it is shown, hidden, moved to another size.
  void handle(const SDL_WindowEvent& event);
  void present() { SDL_GL_SwapWindow(window_.get()); }

  // Runs once, when the connection to the display breaks, just before the program ends with the
  // message of the display's library.
  void when_display_lost(std::function<void()> last_words);

 private:
  struct Video {
    Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_Quit(); }
  };

  void measure();
  void fill_display(bool fullscreen);
  void keep_frame_on_display();

  Video video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, void (*)(void*)> context_{nullptr, SDL_GL_DeleteContext};
  Size drawable_;
  // Where the window was before fullscreen, for when there is no window manager to remember it.
  std::optional<SDL_Rect> windowed_;
  // Until the window's size changes after fullscreen, when its frame is to be checked again.
  bool back_from_fullscreen_ = false;
};

}  // namespace sortie
