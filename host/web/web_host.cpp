#include "host/web/web_host.h"

#include <optional>
#include <string>
#include <utility>

#include "host/speaker/speaker_synth.h"
#include "host/text_lines.h"
#include "host/web/page.h"

namespace host::web {

namespace {

WebHost* the_host = nullptr;

int on_key(std::string_view code, std::string_view key, int flags) {
  if (the_host == nullptr) return 0;
  namespace flag = page::key_flag;
  if ((flags & flag::kReleased) != 0) return the_host->key_up(code);
  return the_host->key_down({.code = code,
                             .key = key,
                             .shift = (flags & flag::kShift) != 0,
                             .ctrl = (flags & flag::kCtrl) != 0,
                             .alt = (flags & flag::kAlt) != 0,
                             .alt_graph = (flags & flag::kAltGraph) != 0,
                             .num_lock = (flags & flag::kNumLock) != 0,
                             .repeat = (flags & flag::kRepeat) != 0});
}

void on_focus_lost() {
  if (the_host != nullptr) the_host->focus_lost();
}

int on_tap(int x, int y) {
  return the_host == nullptr ? 0 : the_host->tap(x, y);
}

std::string on_link() {
  return the_host == nullptr ? std::string() : the_host->link_keys();
}

// The byte of a trace's "key hh" event.
std::optional<std::uint8_t> key_read(std::string_view event) {
  if (event.size() != 6 || event.substr(0, 4) != "key ") return std::nullopt;
  return static_cast<std::uint8_t>(std::stoi(std::string(event.substr(4)), nullptr, 16));
}

}  // namespace

// The trace's events also tell which keys the program read and what they did, for a link to
// the screen on show; the page keeps the lines when it was opened with ?trace.
WebHost::WebHost(std::filesystem::path folder, std::string settings_name)
    : ModularHost(
          [this, tracing = page::tracing_asked()](std::uint64_t /*ms*/, std::string_view event) {
            if (storage_.saves() != saves_seen_ || event.substr(0, 4) == "run ") link_.effect();
            saves_seen_ = storage_.saves();
            if (const std::optional<std::uint8_t> b = key_read(event)) link_.key_read(*b);
            if (tracing) page::trace(event);
          },
          /*echo_console=*/false, std::move(folder), std::move(settings_name)),
      rgba_(static_cast<std::size_t>(kScreenWidth * kScreenHeight)) {
  the_host = this;
  page::set_key_handler(on_key);
  page::set_focus_lost_handler(on_focus_lost);
  page::set_tap_handler(on_tap);
  page::set_link_handler(on_link);
  if (const std::optional<std::string> keys = page::link_keys()) open_link(*keys);
}

WebHost::~WebHost() {
  page::set_key_handler(nullptr);
  page::set_focus_lost_handler(nullptr);
  page::set_tap_handler(nullptr);
  page::set_link_handler(nullptr);
  the_host = nullptr;
}

bool WebHost::open_link(std::string_view keys) {
  std::optional<std::vector<KeyStroke>> strokes = read_link_keys(keys);
  if (!strokes) return false;
  link_keys_ = std::move(*strokes);
  link_typed_ = 0;
  opening_link_ = true;
  clock_.hold(true);
  storage_.keep_in_browser(false);
  return true;
}

void WebHost::set_speaker(std::uint16_t divisor) {
  page::set_tone(divisor == 0 ? 0.0 : SpeakerSynth::kTimerHz / divisor);
}

std::uint64_t WebHost::real_ms() {
  return static_cast<std::uint64_t>(page::now_ms());
}

std::uint64_t WebHost::now_ms() {
  return clock_.now_ms();
}

void WebHost::sleep_until(std::uint64_t deadline_ms) {
  for (;;) {
    present_if_changed();
    // In real time at the clock's rate of the moment; a change of rate ends the wait early.
    const std::uint64_t ahead = clock_.real_ms_until(deadline_ms);
    if (ahead == 0) return;
    page::wait(page::Waiting::kTime, static_cast<double>(ahead));
  }
}

void WebHost::wait_for_input() {
  attachment_.expect_input();
  if (opening_link_) {
    if (link_typed_ < link_keys_.size()) {
      attachment_.key(link_keys_[link_typed_++]);
      return;
    }
    // The link's screen: real time from here on, and saves kept again.
    opening_link_ = false;
    clock_.hold(false);
    storage_.keep_in_browser(true);
  }
  while (!attachment_.delivered()) {
    present_if_changed();
    page::wait(page::Waiting::kKey, -1);
  }
}

int WebHost::run_program(const std::string& /*host_path*/,
                         const std::vector<std::string>& /*args*/) {
  return -1;
}

void WebHost::show_pointer(bool visible) {
  page::show_pointer(visible);
}

void WebHost::write_console(std::string_view text) {
  ModularHost::write_console(text);
  page::write_console(text);
}

void WebHost::program_ended(int exit_code) {
  present(picture_after_end());
  // The end's picture stays: the program's own counts as shown, so a wait after the end (the
  // run ends in place there) leaves the canvas as it is.
  if (attachment_.frame() != nullptr) presented_.shown(*attachment_.frame());
  page::set_tone(0);
  page::ended(exit_code, exit_code != 0 && storage_.reading_kept());
}

int WebHost::key_down(const DomKeyEvent& event) {
  using namespace page::key_answer;
  const PageKey key = translate_dom_key(event);
  switch (key.kind) {
    case PageKey::Kind::kIgnored:
      return 0;
    case PageKey::Kind::kToggleFullscreen:
      return kPreventDefault | kToggleFullscreen;
    case PageKey::Kind::kFastForward:
      if (!clock_.hold(true)) return kPreventDefault;
      return kPreventDefault | kRetime;
    case PageKey::Kind::kBreak:
      attachment_.ctrl_break();
      return kPreventDefault | kWake;
    case PageKey::Kind::kStrokes:
      break;
  }
  if (key.strokes.empty()) return kPreventDefault;
  for (const KeyStroke stroke : key.strokes) attachment_.key(stroke);
  return kPreventDefault | kWake;
}

int WebHost::key_up(std::string_view code) {
  using namespace page::key_answer;
  if (!releases_fast_forward(code)) return 0;
  if (opening_link_) return kPreventDefault;
  if (!clock_.hold(false)) return kPreventDefault;
  return kPreventDefault | kRetime;
}

int WebHost::tap(int x, int y) {
  const Framebuffer* frame = attachment_.frame();
  if (frame == nullptr) return 0;
  const std::optional<std::uint8_t> key = key_for_tap(*frame, tap_choices_, x, y);
  if (!key) return 0;
  attachment_.key({*key, 0});
  return page::key_answer::kWake;
}

void WebHost::focus_lost() {
  clock_.hold(false);
}

void WebHost::present_if_changed() {
  const Framebuffer* frame = attachment_.frame();
  if (frame == nullptr || !presented_.changed(*frame)) return;
  present(*frame);
  presented_.shown(*frame);
}

void WebHost::present(const Framebuffer& frame) {
  // The 4-bit values through the 16-entry palette, as RGBA bytes in memory order; only the
  // bands that changed since the last present are converted and drawn.
  std::uint32_t colours[16];
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb c = frame.palette[i];
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 |
                 static_cast<std::uint32_t>(c.g) << 8 | c.r;
  }
  rects_.clear();
  for (const FrameBand& band : changes_.take(frame, false)) {
    for (int y = band.top; y < band.bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y * kScreenWidth);
      for (std::size_t x = static_cast<std::size_t>(band.left);
           x < static_cast<std::size_t>(band.right); ++x) {
        rgba_[row + x] = colours[frame.pixels[row + x] & 0x0F];
      }
    }
    rects_.insert(rects_.end(),
                  {band.left, band.top, band.right - band.left, band.bottom - band.top});
  }
  if (!rects_.empty()) {
    page::present(rgba_.data(), rects_.data(), static_cast<int>(rects_.size() / 4));
  }
  // The text follows the picture; the live region hears only of rows that changed.
  std::string text = text_lines(frame);
  if (text != shown_text_) {
    page::show_text(text);
    shown_text_ = std::move(text);
  }
}

}  // namespace host::web
