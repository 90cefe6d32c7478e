#include "host/terminal/terminal_events.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace host::terminal {

void TerminalEvents::wait_for_events(int timeout_ms) {
  int wait = timeout_ms;
  if (keys_.holding()) {
    const std::uint64_t waited = p_.clock.real_ms() - held_since_ms_;
    const int gap = TerminalKeyDecoder::kSequenceGapMs;
    const int left = waited >= static_cast<std::uint64_t>(gap) ? 0 : gap - static_cast<int>(waited);
    wait = wait < 0 ? left : std::min(wait, left);
  }
  std::array<pollfd, 2> watched{{{p_.tty.input_fd(), POLLIN, 0}, {p_.tty.signal_fd(), POLLIN, 0}}};
  // A signal during the sleep leaves its byte in the pipe for the next one.
  if (poll(watched.data(), watched.size(), wait) < 0) return;
  if ((watched[1].revents & POLLIN) != 0 || p_.tty.end_asked()) {
    answer_signals();
    if (p_.input.closed()) return;
  }
  if ((watched[0].revents & (POLLIN | POLLHUP)) != 0) read_keys();
  // Held bytes that nothing completed in time are the keys they make alone: Esc typed alone.
  if (keys_.holding() && p_.clock.real_ms() - held_since_ms_ >=
                             static_cast<std::uint64_t>(TerminalKeyDecoder::kSequenceGapMs)) {
    hand_on(keys_.flush());
  }
}

void TerminalEvents::answer_signals() {
  const RawTerminal::Signals signals = p_.tty.take_signals();
  if (signals.end) {
    p_.input.window_closed();
    return;
  }
  if (signals.redraw) {
    p_.screen.resize(p_.tty.rows(), p_.tty.columns());
    p_.presented.lost();
  }
}

void TerminalEvents::read_keys() {
  std::array<char, 256> bytes{};
  const ssize_t n = ::read(p_.tty.input_fd(), bytes.data(), bytes.size());
  if (n <= 0) {
    // The terminal went away: as if its window were closed.
    p_.input.window_closed();
    return;
  }
  hand_on(keys_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(n))));
  if (keys_.holding()) held_since_ms_ = p_.clock.real_ms();
}

void TerminalEvents::hand_on(const std::vector<TerminalKey>& keys) {
  for (const TerminalKey& key : keys) {
    if (key.ctrl_break) {
      p_.input.ctrl_break();
    } else if (p_.screen.take_view_key(key.stroke)) {
      p_.presented.lost();
    } else {
      p_.input.key(key.stroke);
    }
  }
}

}  // namespace host::terminal
