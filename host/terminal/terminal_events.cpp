#include "host/terminal/terminal_events.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "host/terminal/terminal_keys.h"

namespace host::terminal {

void TerminalEvents::wait_for_events(int timeout_ms) {
  std::array<pollfd, 2> watched{{{tty_.input_fd(), POLLIN, 0}, {tty_.signal_fd(), POLLIN, 0}}};
  if (poll(watched.data(), watched.size(), timeout_ms) <= 0) return;
  if ((watched[1].revents & POLLIN) != 0 || tty_.end_asked()) {
    std::array<char, 16> drained{};
    while (::read(tty_.signal_fd(), drained.data(), drained.size()) > 0) {
    }
    input_.window_closed();
    return;
  }
  if ((watched[0].revents & (POLLIN | POLLHUP)) == 0) return;
  std::array<char, 256> bytes{};
  const ssize_t n = ::read(tty_.input_fd(), bytes.data(), bytes.size());
  if (n <= 0) {
    // The terminal went away: as if its window were closed.
    input_.window_closed();
    return;
  }
  for (const TerminalKey& key :
       decode_terminal_keys(std::string_view(bytes.data(), static_cast<std::size_t>(n)))) {
    if (key.ctrl_break) {
      input_.ctrl_break();
    } else {
      input_.key(key.stroke);
    }
  }
}

}  // namespace host::terminal
