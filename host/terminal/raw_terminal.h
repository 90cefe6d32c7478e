#pragma once
// The terminal as a full-screen program needs it: keys as they are typed (no echo, no line
// editing, Ctrl+C as a byte rather than a signal), the alternate screen and no cursor; and put
// back as it was on every way out: when this object goes, at a signal that ends the process,
// and at a crash. Signals are reported through signal_fd and answered in take_signals: one that
// asks the process to end (SIGTERM, SIGHUP, SIGINT), so that the host ends the program as
// closing its window does; a new size (SIGWINCH); and the terminal's suspend key (Ctrl+Z) or
// SIGTSTP, which give the terminal back as it was while the process is stopped and take it
// again when the shell's fg continues it.

#include <unistd.h>

#include <string_view>

namespace host::terminal {

class RawTerminal {
 public:
  // The terminal that in_fd reads and out_fd writes, when both are one.
  explicit RawTerminal(int in_fd = STDIN_FILENO, int out_fd = STDOUT_FILENO);
  ~RawTerminal();
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  // Whether input and output are a terminal that was taken.
  bool active() const { return active_; }
  int input_fd() const { return in_; }
  int rows() const;
  int columns() const;

  void write(std::string_view bytes) const;
  // Gives the terminal back as it was for a while (a started program uses it), and takes it.
  void release();
  void take();

  // Becomes readable when a signal came.
  int signal_fd() const;
  bool end_asked() const;

  struct Signals {
    bool end = false;     // the process is asked to end
    bool redraw = false;  // the terminal lost what it showed, or its size changed
  };
  // What the signals since the last call ask. A stop is answered here: the terminal is given
  // back, the process stops, and once it goes on the terminal is taken again.
  Signals take_signals();

 private:
  int in_;
  int out_;
  // Sets the terminal's modes and screen for the program.
  void apply() const;

  bool active_ = false;
  bool taken_ = false;
};

}  // namespace host::terminal
