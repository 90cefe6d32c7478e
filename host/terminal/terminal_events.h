#pragma once
// The terminal as the event source: its bytes decoded into keys as the BIOS delivers them (a
// sequence that a read cuts waits a moment for the rest), the view keys of a terminal smaller
// than the screen, a new size or a stop and go on that redraw the terminal, and a signal that
// asks the process to end, or the terminal going away, as the window's close.

#include <cstdint>
#include <vector>

#include "host/parts/attachment.h"
#include "host/parts/event_source.h"
#include "host/parts/frame_watch.h"
#include "host/parts/program_clock.h"
#include "host/terminal/raw_terminal.h"
#include "host/terminal/terminal_keys.h"
#include "host/terminal/terminal_screen.h"

namespace host::terminal {

class TerminalEvents final : public EventSource {
 public:
  struct Parts {
    RawTerminal& tty;
    Attachment& input;
    TerminalScreen& screen;
    FrameWatch& presented;
    const ProgramClock& clock;
  };
  explicit TerminalEvents(Parts parts) : p_(parts) {}

  // Sleeps in poll until a key, a signal or timeout_ms (-1: no limit), and hands on what came.
  void wait_for_events(int timeout_ms) override;

 private:
  void answer_signals();
  void read_keys();
  void hand_on(const std::vector<TerminalKey>& keys);

  Parts p_;
  TerminalKeyDecoder keys_;
  std::uint64_t held_since_ms_ = 0;  // when the bytes held came
};

}  // namespace host::terminal
