#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "host/keyboard/cp852_text.h"
#include "host/png/png_writer.h"
#include "host/process/child_process.h"
#include "host/sdl/key_translation.h"
#include "host/text_lines.h"

namespace host::sdl {

namespace {

constexpr const char* kWindowTitle = "Plamen 2";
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

SdlHost::SdlHost(Options options) : options_(std::move(options)) {
  SDL_SetMainReady();
  // The event queue alone: it also turns an interrupt from the terminal into a close.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
}

SdlHost::~SdlHost() {
  // The window goes first, so it disappears before the audio driver takes its time to end.
  presenter_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  speaker_.reset();
  SDL_Quit();
}

void SdlHost::attach(const Framebuffer& frame, InputSink& input) {
  frame_ = &frame;
  input_ = &input;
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
  if (speaker_ == nullptr && divisor != 0 && !audio_tried_) {
    audio_tried_ = true;
    present_if_due();
    speaker_ = std::make_unique<SdlSpeaker>(divisor);
    return;
  }
  if (divisor == 0) silent_since_ms_ = real_ms();
  if (speaker_) speaker_->set_divisor(divisor);
}

bool SdlHost::release_idle_audio(std::uint64_t wait_ahead_ms, int& due_in_ms) {
  due_in_ms = -1;
  if (speaker_ == nullptr || wait_ahead_ms < kReleaseAudioWithin) return false;
  if (speaker_->holds_unused_driver()) {
    speaker_->release_unused();
    return true;
  }
  if (!speaker_->has_device() || speaker_->divisor() != 0) return false;
  const std::uint64_t due = silent_since_ms_ + kCloseSilentDeviceAfter;
  const std::uint64_t now = real_ms();
  if (now < due) {
    due_in_ms = static_cast<int>(due - now);
    return false;
  }
  speaker_.reset();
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
  return clock_.now(real_ms());
}

void SdlHost::present_if_due() {
  if (presenter_ == nullptr || frame_ == nullptr) return;
  if (presented_once_ && frame_->version == presented_version_ && !exposed_) return;
  const std::uint64_t now = real_ms();
  if (presented_once_ && now < next_present_ms_) return;
  presenter_->present(*frame_, exposed_);
  presented_version_ = frame_->version;
  exposed_ = false;
  if (options_.on_present) options_.on_present();
  if (!presented_once_) finish_window();
  presented_once_ = true;
  next_present_ms_ = now + refresh_ms_;
}

int SdlHost::present_delay_ms() {
  if (presenter_ == nullptr || frame_ == nullptr) return -1;
  if (frame_->version == presented_version_ && !exposed_) return -1;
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
  pump_while([this, deadline_ms] { return clock_.real_ms_until(deadline_ms, real_ms()); });
}

void SdlHost::wait_for_input() {
  delivered_ = false;
  pump_while([this] { return delivered_ ? 0 : kWaitWithoutEnd; });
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
  while (SDL_PollEvent(&event) != 0) handle(event);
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
          clock_.hold(false, real_ms());
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          exposed_ = true;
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
      if (!text_counts(modifiers_)) return;
      for (std::uint8_t byte : keyboard::cp852_from_utf8(event.text.text)) deliver({byte, 0});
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
  switch (result.action) {
    case KeyAction::kKeyStroke:
      deliver(result.key);
      return;
    case KeyAction::kBreak:
      if (input_ != nullptr) input_->break_pressed();
      delivered_ = true;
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
      clock_.hold(true, real_ms());
      return;
    case KeyAction::kNone:
    case KeyAction::kTextFollows:
      return;
  }
}

void SdlHost::handle_key_up(const SDL_Event& event) {
  modifiers_ = event.key.keysym.mod;
  if (keyboard::is_fast_forward_key(physical_key(event.key.keysym.scancode))) {
    clock_.hold(false, real_ms());
  }
}

void SdlHost::deliver(KeyStroke key) {
  if (input_ != nullptr) input_->key_pressed(key);
  delivered_ = true;
}

void SdlHost::close_window() {
  if (closed_) return;
  closed_ = true;
  delivered_ = true;
  if (input_ != nullptr) input_->window_closed();
}

void SdlHost::save_screenshot() {
  if (frame_ == nullptr) return;
  for (int n = 1; n <= kScreenshotLimit; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "plamen-%03d.png", n);
    std::error_code ec;
    if (std::filesystem::exists(name, ec) || ec) continue;
    if (!write_indexed_png(name, *frame_)) std::fprintf(stderr, "plamen: cannot write %s\n", name);
    return;
  }
}

void SdlHost::copy_text() {
  if (frame_ == nullptr) return;
  if (SDL_SetClipboardText(text_lines(*frame_).c_str()) != 0) {
    std::fprintf(stderr, "plamen: cannot copy the screen's text: %s\n", SDL_GetError());
  }
}

void SdlHost::toggle_fullscreen() {
  if (window_ == nullptr) return;
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  exposed_ = true;
}

int SdlHost::run_program(const std::string& host_path, const std::vector<std::string>& args) {
  if (closed_) return -1;
  ChildProcess child;
  if (window_ == nullptr) {
    if (!child.start(host_path, args, storage_.folder())) return -1;
    return child.finish();
  }
  ++child_serial_;
  child_ended_ = false;
  const std::uint32_t type = child_ended_event_;
  const int serial = child_serial_;
  const bool started = child.start(host_path, args, storage_.folder(), [type, serial] {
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
  if (presented_once_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::write_console(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void SdlHost::trace(std::string_view event) {
  if (options_.trace) options_.trace(std::to_string(now_ms()) + " " + std::string(event));
}

}  // namespace host::sdl
