#include "host/sdl/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "host/sdl/x11_errors.h"

namespace host::sdl {

namespace {

// The title tells the two things a new reader needs before the first key: how to pass the long
// intro, and that a Czech layout types digits with Shift, as DOS with a Czech keyboard did.
constexpr const char* kWindowTitle =
    "Plamen 2 (hold Scroll Lock: the intro 20 times faster; Czech keyboard: digits with Shift)";
constexpr const char* kEndedTitle = "Plamen 2: the magazine has ended";

// SDL falls back to drivers that draw into memory only when no display answers; they count as
// a display only when asked for by name (as the tests do).
bool shows_a_picture(const char* driver) {
  if (driver == nullptr) return false;
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return requested != nullptr && std::string_view(requested).find(name) != std::string_view::npos;
}

}  // namespace

WindowDisplay::~WindowDisplay() {
  presenter_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool WindowDisplay::detect() {
  if (!tried_) {
    tried_ = true;
    opened_ = open_window();
  }
  return opened_;
}

bool WindowDisplay::open_window() {
  // Without this SDL backs the window's pixels with a GPU texture, which on a desktop without
  // a GPU brings a software OpenGL with dozens of threads and tens of megabytes.
  if (uses_plain_window_pixels(render_path_)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // A reader rests on one page for minutes: the desktop's screen saver and lock stay in force.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (std::getenv("DISPLAY") != nullptr) tolerate_sends_to_destroyed_windows();
  // With an X display and no Wayland one named, only X is tried: a display that does not
  // answer would otherwise send SDL on to Wayland, whose library complains on the terminal.
  // SDL_VIDEODRIVER, when set, still decides.
  if (std::getenv("DISPLAY") != nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!shows_a_picture(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) presenter_ = make_presenter(window_, render_path_);
  if (presenter_ == nullptr) {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

// Each of these asks the window system and waits for its answer, and hiding the pointer loads
// a cursor theme from disk: they wait until the first picture is shown.
void WindowDisplay::finish_window() {
  finished_ = true;
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    refresh_ms_ = static_cast<std::uint64_t>(1000 / mode.refresh_rate);
  }
  SDL_ShowCursor(pointer_visible() ? SDL_ENABLE : SDL_DISABLE);
  SDL_StartTextInput();
}

bool WindowDisplay::show(const Framebuffer& frame, bool whole) {
  if (presenter_ == nullptr) return false;
  presenter_->present(frame, whole);
  if (on_present_) on_present_();
  if (!finished_) finish_window();
  return true;
}

void WindowDisplay::pointer_changed(bool visible) {
  if (finished_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool WindowDisplay::ended(int /*exit_code*/) {
  SDL_SetWindowTitle(window_, kEndedTitle);
  show_pointer(true);
  SDL_ShowCursor(SDL_ENABLE);
  return true;
}

}  // namespace host::sdl
