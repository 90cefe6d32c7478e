#pragma once
// The machine in a terminal: the screen's text model drawn with its colours and box
// characters, keys from the terminal as the BIOS delivers them, the speaker through the sound
// card where there is one, and every wait asleep in poll until a key or the deadline. It
// works over SSH and on a text console with a braille display. Everything else is the default
// parts.

#include <memory>

#include "host/parts/modular_host.h"
#include "host/parts/program_clock.h"
#include "host/parts/wait_loop.h"
#include "host/sdl_speaker/sound_card_speaker.h"
#include "host/terminal/raw_terminal.h"
#include "host/terminal/terminal_display.h"
#include "host/terminal/terminal_events.h"
#include "host/terminal/terminal_programs.h"
#include "host/terminal/terminal_screen.h"

namespace host::terminal {

// The parts of the terminal's machine, in the order they are made.
struct TerminalParts {
  TerminalParts(int in_fd, int out_fd);
  // What the program wrote to the text screen stays on the terminal once it is given back.
  ~TerminalParts();
  TerminalParts(const TerminalParts&) = delete;
  TerminalParts& operator=(const TerminalParts&) = delete;
  ModularHost<FileStorage>::Parts parts();

  Attachment input;
  FileStorage storage;
  Console console;
  TraceOutlet trace;
  ProgramClock clock;
  FrameWatch presented;
  RawTerminal tty;
  TerminalScreen screen;
  sdl::SoundCardSpeaker speaker;
  TerminalDisplay display;
  TerminalEvents events;
  WaitLoop waits;
  TerminalPrograms programs;
};

class TerminalHost final : public ModularHost<FileStorage> {
 public:
  // The terminal on in_fd and out_fd; the storage is the current directory.
  explicit TerminalHost(int in_fd = STDIN_FILENO, int out_fd = STDOUT_FILENO);

 private:
  explicit TerminalHost(std::unique_ptr<TerminalParts> parts);

  std::unique_ptr<TerminalParts> parts_;
};

}  // namespace host::terminal
