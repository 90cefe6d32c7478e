#pragma once
// The window as the display part: opened when the program first looks for a display, at the
// largest whole scale of 640 x 480 that fits the desktop, and drawn by one of the presenter's
// ways. Once the program has ended its title says so and the pointer shows.

#include <cstdint>
#include <functional>
#include <memory>

#include "host/parts/display.h"
#include "host/sdl/presenter.h"

struct SDL_Window;

namespace host::sdl {

class WindowDisplay final : public Display {
 public:
  // on_present is called after every present, for measurements.
  WindowDisplay(RenderPath render_path, std::function<void()> on_present)
      : render_path_(render_path), on_present_(std::move(on_present)) {}
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;
  ~WindowDisplay() override;

  bool detect() override;
  bool show(const Framebuffer& frame, bool whole) override;
  std::uint64_t refresh_ms() const override { return refresh_ms_; }
  bool ended(int exit_code) override;

  // The window, once a display was found; null before.
  SDL_Window* window() const { return window_; }

 private:
  void pointer_changed(bool visible) override;
  bool open_window();
  // What the window needs only once its first picture is shown.
  void finish_window();

  RenderPath render_path_;
  std::function<void()> on_present_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  bool tried_ = false;
  bool opened_ = false;
  bool finished_ = false;  // what waits for the first picture is done
  std::uint64_t refresh_ms_ = 16;
};

}  // namespace host::sdl
