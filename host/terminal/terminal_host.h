#pragma once
// The machine in a terminal: the screen's text model drawn with its colours and box
// characters, keys from the terminal as the BIOS delivers them, the speaker through the sound
// card where there is one, and every wait asleep in poll until a key or the deadline. It
// works over SSH and on a text console with a braille display. Everything else is the default
// parts.

#include <cstdint>

#include "host/parts/frame_watch.h"
#include "host/parts/modular_host.h"
#include "host/parts/program_clock.h"
#include "host/terminal/raw_terminal.h"
#include "host/terminal/terminal_screen.h"

namespace host::terminal {

class TerminalHost final : public ModularHost<FileStorage> {
 public:
  // The terminal on in_fd and out_fd; the storage is the current directory.
  explicit TerminalHost(int in_fd = STDIN_FILENO, int out_fd = STDOUT_FILENO);
  ~TerminalHost() override;

  // The terminal shows the picture's text: a display is there when the host has a terminal.
  bool display_present() override { return tty_.active(); }
  void set_speaker(std::uint16_t divisor) override;
  std::uint64_t now_ms() override { return clock_.now_ms(); }
  void sleep_until(std::uint64_t deadline_ms) override;
  void wait_for_input() override;
  // The started program gets the terminal as the reader left it, then the screen is redrawn.
  int run_program(const std::string& host_path, const std::vector<std::string>& args) override;
  // What the program left stays, and the terminal's title says the magazine has ended, until
  // a key or a signal.
  void program_ended(int exit_code) override;

 private:
  static std::uint64_t real_ms();
  void present(const Framebuffer& frame);
  // Sleeps until a key, a signal or timeout_ms (-1: no limit), and hands on what came.
  void wait_for_events(int timeout_ms);

  RawTerminal tty_;
  TerminalScreen screen_;
  ProgramClock clock_{real_ms};
  FrameWatch presented_;
  bool sound_tried_ = false;
  bool closed_ = false;
  bool ended_ = false;
  bool end_dismissed_ = false;
};

}  // namespace host::terminal
