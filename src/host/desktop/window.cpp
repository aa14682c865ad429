#include "host/desktop/window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace sortie {
namespace {

constexpr int first_width = 1200;
constexpr int first_height = 600;
// A display too small for that gets the largest window of the same shape that fits: a whole number
// of steps of this size, so that the stage is scaled alike both ways and needs no bars.
constexpr int shape_step_width = first_width / std::gcd(first_width, first_height);
constexpr int shape_step_height = first_height / std::gcd(first_width, first_height);

// How far a window manager's frame, its title bar and borders, reaches out of the window.
struct Frame {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The room that the display leaves to windows, without the panels that a desktop keeps there.
std::optional<SDL_Rect> room_on(int display) {
  SDL_Rect room;
  if (SDL_GetDisplayUsableBounds(display, &room) != 0) return std::nullopt;
  return room;
}

bool fits(int width, int height, const SDL_Rect& room, const Frame& frame) {
  return width + frame.left + frame.right <= room.w && height + frame.top + frame.bottom <= room.h;
}

// The window's place in the middle of the room, frame and all: first_width x first_height, or
// smaller where the room takes no more.
SDL_Rect fitted_place(const SDL_Rect& room, const Frame& frame) {
  const int width = std::min(first_width, room.w - frame.left - frame.right);
  const int height = std::min(first_height, room.h - frame.top - frame.bottom);
  const int steps = std::max(1, std::min(width / shape_step_width, height / shape_step_height));
  SDL_Rect place{0, 0, steps * shape_step_width, steps * shape_step_height};
  place.x = room.x + (room.w - place.w - frame.left - frame.right) / 2 + frame.left;
  place.y = room.y + (room.h - place.h - frame.top - frame.bottom) / 2 + frame.top;
  return place;
}

// Where the window opens: as ever where first_width x first_height fits the room, and else fitted
// to it. The frame is not known before the window is shown.
SDL_Rect opening_place(const std::optional<SDL_Rect>& room) {
  if (!room || fits(first_width, first_height, *room, {})) {
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first_width, first_height};
  }
  return fitted_place(*room, {});
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// The X library ends the program when its connection to the display breaks, and it calls a plain
// function on the way out. A program has one connection, so one slot will do.
std::function<void()> last_words_on_x;
XIOErrorHandler x_library_ending = nullptr;

int on_x_connection_lost(Display* display) {
  if (const auto words = std::exchange(last_words_on_x, nullptr)) words();
  return x_library_ending ? x_library_ending(display) : 0;
}

// The X connection and window beneath SDL's, where SDL shows its windows through X.
struct XWindow {
  Display* display;
  ::Window window;
};

std::optional<XWindow> x_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return XWindow{info.info.x11.display, info.info.x11.window};
}

// Where the window is and how large, by the X server. With no window manager, its parent is the
// display's root, so that the place is on the display.
std::optional<SDL_Rect> x_place(const XWindow& x) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(x.display, x.window, &attributes) == 0) return std::nullopt;
  return SDL_Rect{attributes.x, attributes.y, attributes.width, attributes.height};
}

// SDL takes a window that it made fullscreen to have the display's size at once, but the X window
// keeps the size that it had until the window manager, or where none runs the window itself,
// changes it.
std::optional<Window::Size> x_window_size(SDL_Window* window) {
  const auto x = x_window_of(window);
  const auto place = x ? x_place(*x) : std::nullopt;
  if (!place) return std::nullopt;
  return Window::Size{place->w, place->h};
}

// A window manager asks the X server to hand it every change to the windows on the root, and only
// one client at a time can.
bool has_window_manager(const XWindow& x) {
  XWindowAttributes root;
  return XGetWindowAttributes(x.display, DefaultRootWindow(x.display), &root) != 0 &&
         (root.all_event_masks & SubstructureRedirectMask) != 0;
}

// A window manager says how large a frame it drew about the window once it has taken the window
// on, which it usually does before the window shows, though it need not.
Frame frame_of(const XWindow& x) {
  constexpr int tries = 10;
  constexpr Uint32 pause_ms = 20;
  if (!has_window_manager(x)) return {};
  const Atom extents = XInternAtom(x.display, "_NET_FRAME_EXTENTS", False);
  for (int attempt = 0; attempt < tries; ++attempt) {
    Atom type;
    int format;
    unsigned long count;
    unsigned long left_over;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(x.display, x.window, extents, 0, 4, False, XA_CARDINAL,
                                         &type, &format, &count, &left_over, &data) == Success;
    if (read && data && format == 32 && count == 4) {
      // The X library hands 32-bit values over as longs.
      const auto* sides = reinterpret_cast<const long*>(data);
      const Frame frame{static_cast<int>(sides[0]), static_cast<int>(sides[1]),
                        static_cast<int>(sides[2]), static_cast<int>(sides[3])};
      XFree(data);
      return frame;
    }
    if (data) XFree(data);
    SDL_Delay(pause_ms);
  }
  return {};
}

// Where the window itself lies on the display, whatever frame it sits in.
std::optional<SDL_Rect> x_place_on_display(const XWindow& x) {
  const auto place = x_place(x);
  int left;
  int top;
  ::Window child;
  if (!place || XTranslateCoordinates(x.display, x.window, DefaultRootWindow(x.display), 0, 0,
                                      &left, &top, &child) == 0) {
    return std::nullopt;
  }
  return SDL_Rect{left, top, place->w, place->h};
}

// Whether the window, frame and all, lies in the room.
bool within(const SDL_Rect& place, const SDL_Rect& room, const Frame& frame) {
  return place.x - frame.left >= room.x && place.y - frame.top >= room.y &&
         place.x + place.w + frame.right <= room.x + room.w &&
         place.y + place.h + frame.bottom <= room.y + room.h;
}

void x_move(const XWindow& x, const SDL_Rect& place) {
  XMoveResizeWindow(x.display, x.window, place.x, place.y, place.w, place.h);
  XRaiseWindow(x.display, x.window);
}

// Once the window is hidden, as when it is minimised with the button held, the button's release
// goes to another window. SDL would still take the button for held and drop the next press in
// this window as no change, so the window hands SDL the release that it missed.
void let_go_of_the_button(SDL_Window* window) {
  if ((SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0) return;
  const auto x = x_window_of(window);
  if (!x) return;
  XEvent release = {};
  release.xbutton.type = ButtonRelease;
  release.xbutton.display = x->display;
  release.xbutton.window = x->window;
  release.xbutton.root = DefaultRootWindow(x->display);
  release.xbutton.state = Button1Mask;
  release.xbutton.button = Button1;
  release.xbutton.same_screen = True;
  XSendEvent(x->display, x->window, False, ButtonReleaseMask, &release);
  XFlush(x->display);
}

}  // namespace

Window::Video::Video() {
  // SDL then reports the first finger as the mouse, and a click that brings the focus still counts.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("no display");
  // Without a display SDL settles for a driver that shows nothing, and the game would seem to hang.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* asked_for = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (!asked_for || *asked_for == '\0')) {
    SDL_Quit();
    throw std::runtime_error("no display to open a window on");
  }
}

Window::Window(bool fullscreen) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const auto place = opening_place(room_on(0));
  window_.reset(SDL_CreateWindow("Iron Sortie", place.x, place.y, place.w, place.h, flags));
  if (!window_) fail("can't open a window");
  context_.reset(SDL_GL_CreateContext(window_.get()));
  if (!context_) fail("no OpenGL ES 2");
  SDL_GL_SetSwapInterval(1);
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    x_library_ending = XSetIOErrorHandler(on_x_connection_lost);
  }
  if (fullscreen) {
    fill_display(true);
  } else {
    keep_frame_on_display();
  }
  measure();
}

Window::~Window() {
  last_words_on_x = nullptr;
  if (x_library_ending) XSetIOErrorHandler(std::exchange(x_library_ending, nullptr));
}

void Window::measure() {
  if (const auto size = x_window_size(window_.get())) {
    drawable_ = *size;
  } else {
    SDL_GL_GetDrawableSize(window_.get(), &drawable_.width, &drawable_.height);
  }
}

Point Window::to_stage(int x, int y) const {
  // The pointer comes in the window's points, and SDL knows how many pixels it draws to one.
  Size points;
  Size pixels;
  SDL_GetWindowSize(window_.get(), &points.width, &points.height);
  SDL_GL_GetDrawableSize(window_.get(), &pixels.width, &pixels.height);
  const double per_point = points.width > 0 ? static_cast<double>(pixels.width) / points.width : 1;
  return Letterbox(drawable_.width, drawable_.height).to_view({x * per_point, y * per_point});
}

void Window::toggle_fullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) == 0;
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  fill_display(fullscreen);
  back_from_fullscreen_ = !fullscreen;
  measure();
}

// SDL asks the window manager for fullscreen. Where none runs, nothing would answer, so the window
// takes the display's bounds itself, and on the way back the place that it had.
void Window::fill_display(bool fullscreen) {
  const auto x = x_window_of(window_.get());
  if (!x || has_window_manager(*x)) return;
  if (fullscreen) {
    windowed_ = x_place(*x);
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &display) == 0) {
      x_move(*x, display);
    }
  } else if (windowed_) {
    x_move(*x, *windowed_);
  }
}

// Only once the window shows is its frame known. Where the frame sticks out of the room, the window
// takes the largest place of its shape that leaves the frame on the display, so that every edge of
// the picture, and the title bar with its buttons, can be seen and reached.
void Window::keep_frame_on_display() {
  const auto x = x_window_of(window_.get());
  if (!x) return;
  const auto room = room_on(SDL_GetWindowDisplayIndex(window_.get()));
  const auto place = x_place_on_display(*x);
  if (!room || !place) return;
  const auto frame = frame_of(*x);
  if (within(*place, *room, frame)) return;
  auto fitted = fitted_place(*room, frame);
  // The window manager puts the frame's corner where the window asks to be.
  fitted.x -= frame.left;
  fitted.y -= frame.top;
  x_move(*x, fitted);
}

void Window::handle(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      return let_go_of_the_button(window_.get());
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A window manager hands the window back its own size, and a frame, only now. A window that
      // opened in fullscreen never had its frame checked.
      if (std::exchange(back_from_fullscreen_, false)) keep_frame_on_display();
      return measure();
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
      return measure();
    default:
      return;
  }
}

void Window::when_display_lost(std::function<void()> last_words) {
  last_words_on_x = std::move(last_words);
}

}  // namespace sortie
