/*
 * Opens an OpenGL ES 2 context on an in-memory EGL surface, without a window, and has a Renderer
 * draw into it. The constructor makes the context current on the calling thread, and drawing,
 * reading back and destruction rely on it staying so. A picture is drawn first, then read back
 * from that surface to be written as a PNG.
 */
#include "host/gl/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <stb_image_write.h>

#include <stdexcept>

namespace sortie {

Offscreen::Offscreen(const Atlas& atlas, int width, int height)
    : width_(width),
      height_(height),
      display_(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
  const EGLint wanted[] = {
      EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8,
      EGL_NONE};
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  // Each call fails cleanly after an earlier failure, so checking the last is enough.
  EGLConfig config = nullptr;
  // A search that matches nothing can still succeed, but it leaves config null, and no surface
  // comes of that.
  EGLint configs = 0;
  eglInitialize(display_, nullptr, nullptr);
  eglChooseConfig(display_, wanted, &config, 1, &configs);
  EGLSurface surface = eglCreatePbufferSurface(display_, config, size);
  EGLContext context = eglCreateContext(display_, config, EGL_NO_CONTEXT, version);
  if (!surface || !context || eglMakeCurrent(display_, surface, surface, context) == EGL_FALSE) {
    throw std::runtime_error("no offscreen OpenGL ES surface of that size (is Mesa installed?)");
  }
  renderer_ = std::make_unique<Renderer>(atlas);
}

Offscreen::~Offscreen() {
  // The renderer deletes its OpenGL objects, for which it needs the context that the next two
  // calls let go.
  renderer_.reset();
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglTerminate(display_);
}

void Offscreen::draw(const DrawList& list, Quality quality) {
  renderer_->draw(list, width_, height_, quality);
  glFinish();
}

void Offscreen::save_png(const std::string& path) const {
  const int stride = width_ * 4;
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height_);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run upwards.
  const unsigned char* top_row = pixels.data() + pixels.size() - stride;
  // Starting at the last row in memory and stepping back by a stride gives the top row first: of
  // three rows, 2, 1, 0.
  if (stbi_write_png(path.c_str(), width_, height_, 4, top_row, -stride) == 0) {
    throw std::runtime_error("can't write " + path);
  }
}

}  // namespace sortie
