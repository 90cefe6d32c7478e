#pragma once
// The terminal as the event source: its bytes decoded into keys as the BIOS delivers them, and
// a signal that asks the process to end, or the terminal going away, as the window's close.

#include "host/parts/attachment.h"
#include "host/parts/event_source.h"
#include "host/terminal/raw_terminal.h"

namespace host::terminal {

class TerminalEvents final : public EventSource {
 public:
  TerminalEvents(const RawTerminal& tty, Attachment& input) : tty_(tty), input_(input) {}

  // Sleeps in poll until a key, a signal or timeout_ms (-1: no limit), and hands on what came.
  void wait_for_events(int timeout_ms) override;

 private:
  const RawTerminal& tty_;
  Attachment& input_;
};

}  // namespace host::terminal
