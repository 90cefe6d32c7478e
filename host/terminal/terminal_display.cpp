#include "host/terminal/terminal_display.h"

#include <string_view>

namespace host::terminal {

namespace {
constexpr std::string_view kEndedTitle = "\x1b]2;Plamen 2: the magazine has ended\x07";
}  // namespace

bool TerminalDisplay::show(const Framebuffer& frame, bool /*whole*/) {
  if (input_.ended() && !input_.graphics_mode()) {
    // The text screen, as the program left it: what it wrote, from the top.
    tty_.write("\x1b[0m\x1b[2J\x1b[H");
    tty_.write(console_.text_mode_text());
    return true;
  }
  tty_.write(screen_.update(frame));
  return true;
}

bool TerminalDisplay::ended(int /*exit_code*/) {
  tty_.write(kEndedTitle);
  return true;
}

}  // namespace host::terminal
