#pragma once
// Showing the picture in the window. The 4-bit pixel values are expanded through the palette
// only here, at the window's whole-number scale, by one of three ways of drawing.

#include <memory>

#include "host/framebuffer.h"

struct SDL_Window;

namespace host::sdl {

enum class RenderPath {
  kWindowSurface,       // straight into the window's own pixel buffer, nothing in between
  kSoftwareTexture,     // one streaming texture through SDL's software renderer
  kAcceleratedTexture,  // one streaming texture through the GPU renderer (OpenGL and the like)
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Draws the frame into the window and shows it.
  virtual void present(const Framebuffer& frame) = 0;
};

// Whether the render path draws through SDL's window surface with its own pixels, which SDL
// must then be kept from backing by a GPU texture.
constexpr bool uses_plain_window_pixels(RenderPath path) {
  return path != RenderPath::kAcceleratedTexture;
}

// Null when the path cannot be set up in this window.
std::unique_ptr<Presenter> make_presenter(SDL_Window* window, RenderPath path);

}  // namespace host::sdl
