#include "host/sdl/window_events.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/keyboard/cp852_text.h"
#include "host/png/png_writer.h"
#include "host/sdl/key_translation.h"
#include "host/text_lines.h"

namespace host::sdl {

namespace {
constexpr int kScreenshotLimit = 9999;
}  // namespace

void WindowEvents::wait_for_events(int timeout_ms) {
  if (p_.display.window() == nullptr && timeout_ms >= 0) {
    // No window, so no key can arrive: a plain sleep.
    SDL_Delay(static_cast<Uint32>(timeout_ms));
    return;
  }
  SDL_Event event;
  const int got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
  if (got == 0) return;
  handle(event);
  // The wait read the window system's events into the queue already (a key's press and its
  // text come together): what it holds is taken without asking the window system again.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handle(event);
  }
}

void WindowEvents::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      p_.input.window_closed();
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          p_.input.window_closed();
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Its release would go to another window.
          p_.clock.hold(false);
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          p_.presented.lost();
          return;
        default:
          return;
      }
    case SDL_KEYDOWN:
      handle_key_down(event);
      return;
    case SDL_KEYUP:
      handle_key_up(event);
      return;
    case SDL_TEXTINPUT:
      if (!text_counts(modifiers_) || p_.input.ended()) return;
      for (std::uint8_t byte : keyboard::cp852_from_utf8(event.text.text)) p_.input.key({byte, 0});
      return;
    default:
      // Anything else (a started program's end) only wakes the wait.
      return;
  }
}

void WindowEvents::handle_key_down(const SDL_Event& event) {
  modifiers_ = event.key.keysym.mod;
  const KeyResult result =
      translate_key_down(event.key.keysym.scancode, modifiers_, event.key.repeat != 0);
  if (p_.input.ended()) {
    // After the end, any key the program would have read puts the window away.
    const bool for_the_program = result.action == KeyAction::kKeyStroke ||
                                 result.action == KeyAction::kBreak ||
                                 result.action == KeyAction::kTextFollows;
    if (for_the_program) {
      if (event.key.repeat == 0) p_.input.dismiss();
      return;
    }
  }
  switch (result.action) {
    case KeyAction::kKeyStroke:
      p_.input.key(result.key);
      return;
    case KeyAction::kBreak:
      p_.input.ctrl_break();
      return;
    case KeyAction::kScreenshot:
      save_screenshot();
      return;
    case KeyAction::kCopyText:
      copy_text();
      return;
    case KeyAction::kToggleFullscreen:
      toggle_fullscreen();
      return;
    case KeyAction::kFastForward:
      p_.clock.hold(true);
      return;
    case KeyAction::kNone:
    case KeyAction::kTextFollows:
      return;
  }
}

void WindowEvents::handle_key_up(const SDL_Event& event) {
  modifiers_ = event.key.keysym.mod;
  if (keyboard::is_fast_forward_key(physical_key(event.key.keysym.scancode))) {
    p_.clock.hold(false);
  }
}

void WindowEvents::save_screenshot() {
  const Framebuffer* frame = p_.input.picture();
  if (frame == nullptr) return;
  // libpng is loaded now, at the first screenshot: nothing else of the window needs it. Without
  // it no file is made, and the magazine goes on.
  const PngCalls* png = loaded_png();
  if (png == nullptr) {
    std::fprintf(stderr, "plamen: cannot save a screenshot: %s (libpng 1.6) is not installed\n",
                 kPngLibrary);
    return;
  }
  const int folder = p_.folder.folder_fd();
  for (int n = 1; n <= kScreenshotLimit; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "plamen-%03d.png", n);
    // A new file in the program's folder, never through a link: a name that is taken, by a
    // file or by a link to anywhere, is passed over.
    const int fd =
        ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (file == nullptr && fd >= 0) ::close(fd);
    if (file == nullptr || !write_indexed_png(*png, file, *frame)) {
      if (fd >= 0) ::unlinkat(folder, name, 0);
      std::fprintf(stderr, "plamen: cannot write %s\n", name);
    }
    return;
  }
}

void WindowEvents::copy_text() {
  const Framebuffer* frame = p_.input.picture();
  if (frame == nullptr) return;
  if (SDL_SetClipboardText(text_lines(*frame).c_str()) != 0) {
    std::fprintf(stderr, "plamen: cannot copy the screen's text: %s\n", SDL_GetError());
  }
}

void WindowEvents::toggle_fullscreen() {
  SDL_Window* window = p_.display.window();
  if (window == nullptr) return;
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  p_.presented.lost();
}

}  // namespace host::sdl
