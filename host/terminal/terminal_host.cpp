#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "host/sdl_speaker/sdl_speaker.h"
#include "host/terminal/terminal_keys.h"

namespace host::terminal {

namespace {
constexpr std::string_view kEndedTitle = "\x1b]2;Plamen 2: the magazine has ended\x07";
}  // namespace

TerminalHost::TerminalHost(int in_fd, int out_fd)
    : ModularHost(TraceOutlet{}, /*echo_console=*/false, std::filesystem::path()),
      tty_(in_fd, out_fd),
      screen_(colour_depth_from(std::getenv("COLORTERM")), tty_.rows(), tty_.columns()) {}

TerminalHost::~TerminalHost() {
  speaker_.reset();
  tty_.release();
  // What the program wrote to the text screen stays on the terminal once it is given back.
  tty_.write(console_.text());
}

std::uint64_t TerminalHost::real_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TerminalHost::set_speaker(std::uint16_t divisor) {
  // SDL is loaded and the sound card opened for the first tone, so a run without sound never
  // maps either; without SDL the speaker stays silent.
  if (!sound_tried_ && divisor != 0) {
    sound_tried_ = true;
    if (const sdl::SdlAudio* sdl = sdl::loaded_sdl_audio()) {
      sdl->set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      speaker_ = std::make_unique<sdl::SdlSpeaker>(*sdl, divisor);
    }
    return;
  }
  speaker_->set_divisor(divisor);
}

void TerminalHost::present(const Framebuffer& frame) {
  if (!presented_.changed(frame)) return;
  tty_.write(screen_.update(frame));
  presented_.shown(frame);
}

void TerminalHost::wait_for_events(int timeout_ms) {
  std::array<pollfd, 2> watched{{{tty_.input_fd(), POLLIN, 0}, {tty_.signal_fd(), POLLIN, 0}}};
  if (poll(watched.data(), watched.size(), timeout_ms) <= 0) return;
  if ((watched[1].revents & POLLIN) != 0 || tty_.end_asked()) {
    std::array<char, 16> drained{};
    while (::read(tty_.signal_fd(), drained.data(), drained.size()) > 0) {
    }
    closed_ = true;
    if (!ended_) attachment_.window_closed();
    return;
  }
  if ((watched[0].revents & (POLLIN | POLLHUP)) == 0) return;
  std::array<char, 256> bytes{};
  const ssize_t n = ::read(tty_.input_fd(), bytes.data(), bytes.size());
  if (n <= 0) {
    // The terminal went away: as if its window were closed.
    closed_ = true;
    if (!ended_) attachment_.window_closed();
    return;
  }
  for (const TerminalKey& key :
       decode_terminal_keys(std::string_view(bytes.data(), static_cast<std::size_t>(n)))) {
    if (ended_) {
      end_dismissed_ = true;
    } else if (key.ctrl_break) {
      attachment_.ctrl_break();
    } else {
      attachment_.key(key.stroke);
    }
  }
}

void TerminalHost::sleep_until(std::uint64_t deadline_ms) {
  while (!closed_) {
    if (attachment_.frame() != nullptr) present(*attachment_.frame());
    const std::uint64_t ahead = clock_.real_ms_until(deadline_ms);
    if (ahead == 0) return;
    wait_for_events(static_cast<int>(std::min<std::uint64_t>(ahead, INT_MAX)));
  }
}

void TerminalHost::wait_for_input() {
  attachment_.expect_input();
  while (!closed_ && !attachment_.delivered()) {
    if (attachment_.frame() != nullptr) present(*attachment_.frame());
    wait_for_events(-1);
  }
}

int TerminalHost::run_program(const std::string& host_path, const std::vector<std::string>& args) {
  if (closed_) return -1;
  tty_.release();
  const int status = ModularHost::run_program(host_path, args);
  tty_.take();
  screen_.forget();
  presented_.lost();
  return status;
}

void TerminalHost::program_ended(int /*exit_code*/) {
  if (closed_ || !tty_.active()) return;
  speaker_->set_divisor(0);
  ended_ = true;
  if (graphics_mode()) {
    present(picture_after_end());
  } else {
    // The text screen, as the program left it: what it wrote, from the top.
    tty_.write("\x1b[0m\x1b[2J\x1b[H");
    tty_.write(console_.text_mode_text());
  }
  tty_.write(kEndedTitle);
  while (!closed_ && !end_dismissed_) wait_for_events(-1);
}

}  // namespace host::terminal
