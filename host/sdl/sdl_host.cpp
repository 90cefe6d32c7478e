#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "host/keyboard/cp852_text.h"
#include "host/png/png_writer.h"
#include "host/process/child_process.h"
#include "host/sdl/key_translation.h"
#include "host/sdl/linked_sdl_audio.h"
#include "host/sdl/x11_errors.h"
#include "host/text_lines.h"

namespace host::sdl {

namespace {

constexpr const char* kWindowTitle = "Plamen 2";
constexpr const char* kEndedTitle = "Plamen 2: the magazine has ended";
constexpr int kScreenshotLimit = 9999;
// A wait at least this long absorbs the ending of an unused audio driver or device.
constexpr std::uint64_t kReleaseAudioWithin = 250;
// A sound device silent this long is closed: an open one keeps a thread waking at every
// buffer, some 94 times a second, for nothing.
constexpr std::uint64_t kCloseSilentDeviceAfter = 1000;
constexpr std::uint64_t kWaitWithoutEnd = UINT64_MAX;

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

SdlHost::SdlHost() : SdlHost(Options{}) {}

SdlHost::SdlHost(Options options)
    : ModularHost(options.trace, /*echo_console=*/true, std::filesystem::path()),
      options_(std::move(options)) {
  SDL_SetMainReady();
  // The event queue alone: it also turns an interrupt from the terminal into a close.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
}

SdlHost::~SdlHost() {
  // The window goes first, so it disappears before the audio driver takes its time to end.
  presenter_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  sound_.reset();
  SDL_Quit();
}

bool SdlHost::display_present() {
  if (!video_tried_) {
    video_tried_ = true;
    video_ = open_window();
  }
  return video_;
}

bool SdlHost::open_window() {
  // Without this SDL backs the window's pixels with a GPU texture, which on a desktop without
  // a GPU brings a software OpenGL with dozens of threads and tens of megabytes.
  if (uses_plain_window_pixels(options_.render_path)) {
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
  if (window_ != nullptr) presenter_ = make_presenter(window_, options_.render_path);
  if (presenter_ == nullptr) {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  child_ended_event_ = SDL_RegisterEvents(1);
  return true;
}

// What the window needs only once its first picture is shown: each of these asks the window
// system and waits for its answer, and hiding the pointer loads a cursor theme from disk.
void SdlHost::finish_window() {
  window_finished_ = true;
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    refresh_ms_ = static_cast<std::uint64_t>(1000 / mode.refresh_rate);
  }
  SDL_ShowCursor(pointer_visible_ ? SDL_ENABLE : SDL_DISABLE);
  SDL_StartTextInput();
}

void SdlHost::set_speaker(std::uint16_t divisor) {
  // The sound device is opened for the first tone (and again after a silence closed it): a
  // program that never sounds pays nothing for it, and the tone starts as soon as the device
  // is open. Opening takes a few milliseconds, so what was drawn is shown first, as before
  // any other wait.
  if (sound_ == nullptr && divisor != 0 && !audio_tried_) {
    audio_tried_ = true;
    present_if_due();
    sound_ = std::make_unique<SdlSpeaker>(linked_sdl_audio(), divisor);
    return;
  }
  if (divisor == 0) silent_since_ms_ = real_ms();
  if (sound_) sound_->set_divisor(divisor);
}

bool SdlHost::release_idle_audio(std::uint64_t wait_ahead_ms, int& due_in_ms) {
  due_in_ms = -1;
  if (sound_ == nullptr || wait_ahead_ms < kReleaseAudioWithin) return false;
  if (sound_->holds_unused_driver()) {
    sound_->release_unused();
    return true;
  }
  if (!sound_->has_device() || sound_->divisor() != 0) return false;
  const std::uint64_t due = silent_since_ms_ + kCloseSilentDeviceAfter;
  const std::uint64_t now = real_ms();
  if (now < due) {
    due_in_ms = static_cast<int>(due - now);
    return false;
  }
  sound_.reset();
  audio_tried_ = false;
  return true;
}

void SdlHost::wait_with_audio_due(int timeout_ms, int due_in_ms) {
  if (due_in_ms >= 0 && (timeout_ms < 0 || due_in_ms < timeout_ms)) timeout_ms = due_in_ms;
  wait_for_events(timeout_ms < 0 ? -1 : std::max(timeout_ms, 1));
}

std::uint64_t SdlHost::real_ms() {
  return SDL_GetTicks64();
}

std::uint64_t SdlHost::now_ms() {
  return clock_.now_ms();
}

void SdlHost::present_if_due() {
  const Framebuffer* frame = picture();
  if (presenter_ == nullptr || frame == nullptr || !presented_.changed(*frame)) return;
  const std::uint64_t now = real_ms();
  if (now < next_present_ms_) return;
  presenter_->present(*frame, presented_.display_lost());
  presented_.shown(*frame);
  next_present_ms_ = now + refresh_ms_;
  if (options_.on_present) options_.on_present();
  if (!window_finished_) finish_window();
}

int SdlHost::present_delay_ms() {
  const Framebuffer* frame = picture();
  if (presenter_ == nullptr || frame == nullptr || !presented_.changed(*frame)) return -1;
  const std::uint64_t now = real_ms();
  return now < next_present_ms_ ? static_cast<int>(next_present_ms_ - now) : 0;
}

// Keeps the window alive while the program waits: shows what was drawn, lets an idle sound
// device go, and sleeps in SDL's event wait until the next thing is due. real_ms_ahead tells the
// real time left to wait: 0 when the wait is over, kWaitWithoutEnd when only an event ends it.
template <typename Ahead>
void SdlHost::pump_while(Ahead real_ms_ahead) {
  while (!closed_) {
    present_if_due();
    const std::uint64_t ahead = real_ms_ahead();
    if (ahead == 0) return;
    int audio_due = -1;
    if (release_idle_audio(ahead, audio_due)) continue;
    int wait = present_delay_ms();
    if (ahead != kWaitWithoutEnd) {
      std::uint64_t bounded = std::min<std::uint64_t>(ahead, INT_MAX);
      if (wait >= 0) bounded = std::min<std::uint64_t>(bounded, std::max(wait, 1));
      wait = static_cast<int>(bounded);
    }
    wait_with_audio_due(wait, audio_due);
  }
}

void SdlHost::sleep_until(std::uint64_t deadline_ms) {
  // In real time, at the clock's rate of the moment: a press or release of the fast-forward
  // key wakes the wait, which then measures anew.
  pump_while([this, deadline_ms] { return clock_.real_ms_until(deadline_ms); });
}

void SdlHost::wait_for_input() {
  attachment_.expect_input();
  pump_while([this] { return attachment_.delivered() ? 0 : kWaitWithoutEnd; });
}

void SdlHost::wait_for_events(int timeout_ms) {
  if (window_ == nullptr && timeout_ms >= 0) {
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

void SdlHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      close_window();
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          close_window();
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Its release would go to another window.
          clock_.hold(false);
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          presented_.lost();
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
      if (!text_counts(modifiers_) || ended_) return;
      for (std::uint8_t byte : keyboard::cp852_from_utf8(event.text.text))
        attachment_.key({byte, 0});
      return;
    default:
      if (child_ended_event_ != 0 && child_ended_event_ != static_cast<std::uint32_t>(-1) &&
          event.type == child_ended_event_ && event.user.code == child_serial_) {
        child_ended_ = true;
      }
      return;
  }
}

void SdlHost::handle_key_down(const SDL_Event& event) {
  modifiers_ = event.key.keysym.mod;
  const KeyResult result =
      translate_key_down(event.key.keysym.scancode, modifiers_, event.key.repeat != 0);
  if (ended_) {
    // After the end, any key the program would have read puts the window away.
    const bool for_the_program = result.action == KeyAction::kKeyStroke ||
                                 result.action == KeyAction::kBreak ||
                                 result.action == KeyAction::kTextFollows;
    if (for_the_program && event.key.repeat == 0) {
      end_dismissed_ = true;
      return;
    }
  }
  switch (result.action) {
    case KeyAction::kKeyStroke:
      attachment_.key(result.key);
      return;
    case KeyAction::kBreak:
      attachment_.ctrl_break();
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
      clock_.hold(true);
      return;
    case KeyAction::kNone:
    case KeyAction::kTextFollows:
      return;
  }
}

void SdlHost::handle_key_up(const SDL_Event& event) {
  modifiers_ = event.key.keysym.mod;
  if (keyboard::is_fast_forward_key(physical_key(event.key.keysym.scancode))) {
    clock_.hold(false);
  }
}

void SdlHost::close_window() {
  if (closed_) return;
  closed_ = true;
  if (ended_) return;
  attachment_.window_closed();
}

void SdlHost::save_screenshot() {
  const Framebuffer* frame = picture();
  if (frame == nullptr) return;
  const int folder = storage_.folder_fd();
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
    if (file == nullptr || !write_indexed_png(file, *frame)) {
      if (fd >= 0) ::unlinkat(folder, name, 0);
      std::fprintf(stderr, "plamen: cannot write %s\n", name);
    }
    return;
  }
}

void SdlHost::copy_text() {
  const Framebuffer* frame = picture();
  if (frame == nullptr) return;
  if (SDL_SetClipboardText(text_lines(*frame).c_str()) != 0) {
    std::fprintf(stderr, "plamen: cannot copy the screen's text: %s\n", SDL_GetError());
  }
}

void SdlHost::toggle_fullscreen() {
  if (window_ == nullptr) return;
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  presented_.lost();
}

int SdlHost::run_program(const std::string& host_path, const std::vector<std::string>& args) {
  if (closed_) return -1;
  ChildProcess child;
  // What the program prints (the unpacker's report) belongs to the reader of the window, not
  // to the terminal it was started from: it goes to a log beside the settings, named after it.
  child.send_output_to(std::filesystem::path(host_path).stem().concat(".log").string());
  if (window_ == nullptr) {
    if (!child.start(host_path, args, storage_.folder_fd())) return -1;
    return child.finish();
  }
  ++child_serial_;
  child_ended_ = false;
  const std::uint32_t type = child_ended_event_;
  const int serial = child_serial_;
  const bool started = child.start(host_path, args, storage_.folder_fd(), [type, serial] {
    SDL_Event ended{};
    ended.type = type;
    ended.user.code = serial;
    SDL_PushEvent(&ended);
  });
  if (!started) return -1;
  // The window stays alive while the child runs: it is redrawn, and keys typed meanwhile
  // wait in the buffer as they would for the program.
  pump_while([this] { return child_ended_ ? 0 : kWaitWithoutEnd; });
  if (closed_) {
    child.kill();
    return -1;
  }
  return child.finish();
}

void SdlHost::show_pointer(bool visible) {
  pointer_visible_ = visible;
  if (window_finished_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::program_ended(int /*exit_code*/) {
  // A program that ended before it looked for a display (a damaged settings file) still has
  // its text screen to show: the window opens for it.
  if (closed_ || !display_present()) return;
  end_picture_ = picture_after_end();
  ended_ = true;
  presented_.lost();
  if (sound_) sound_->set_divisor(0);
  SDL_SetWindowTitle(window_, kEndedTitle);
  pointer_visible_ = true;
  SDL_ShowCursor(SDL_ENABLE);
  pump_while([this] { return end_dismissed_ ? 0 : kWaitWithoutEnd; });
}

}  // namespace host::sdl
