#pragma once
// The terminal as the display part: the screen's text model drawn with its colours and box
// characters; once the program has ended, what it left stays (the picture's text, or in text
// mode what it wrote there, from the top) and the terminal's title says so.

#include "host/parts/attachment.h"
#include "host/parts/console.h"
#include "host/parts/display.h"
#include "host/terminal/raw_terminal.h"
#include "host/terminal/terminal_screen.h"

namespace host::terminal {

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(const RawTerminal& tty, TerminalScreen& screen, const Attachment& input,
                  const Console& console)
      : tty_(tty), screen_(screen), input_(input), console_(console) {}

  // The terminal shows the picture's text: a display is there when the host has a terminal.
  bool detect() override { return tty_.active(); }
  bool show(const Framebuffer& frame, bool whole) override;
  bool ended(int exit_code) override;

 private:
  const RawTerminal& tty_;
  TerminalScreen& screen_;
  const Attachment& input_;
  const Console& console_;
};

}  // namespace host::terminal
