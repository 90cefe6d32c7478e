#pragma once
// Showing the picture in the window. The 4-bit pixel values are expanded through the palette
// only here, at the window's whole-number scale, by one of three ways of drawing. Each present
// converts and sends only the rows that changed since the one before (a key's echo is a few
// rows of 480); the whole picture after a change of palette or window, or when asked.

#include <memory>

#include "host/framebuffer.h"

struct SDL_Window;

namespace host::sdl {

enum class RenderPath {
  kWindowSurface,       // straight into the window's own pixel buffer, nothing in between
  kSoftwareTexture,     // one streaming texture through SDL's software renderer
  kAcceleratedTexture,  // one streaming texture through the GPU renderer (OpenGL and the like)
};

// A presenter owns SDL objects of the window (a renderer and its texture): it is held by one
// owner and never copied, so that none of them is freed twice.
class Presenter {
 public:
  Presenter() = default;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  virtual ~Presenter() = default;
  // Draws what changed in the frame into the window and shows it; with whole, all of it (the
  // window was uncovered or resized, and the window system may have lost its pixels).
  virtual void present(const Framebuffer& frame, bool whole) = 0;
};

// Whether the render path draws through SDL's window surface with its own pixels, which SDL
// must then be kept from backing by a GPU texture.
constexpr bool uses_plain_window_pixels(RenderPath path) {
  return path != RenderPath::kAcceleratedTexture;
}

// Null when the path cannot be set up in this window.
std::unique_ptr<Presenter> make_presenter(SDL_Window* window, RenderPath path);

}  // namespace host::sdl
