#pragma once
// The BIOS keyboard: its 15-keystroke buffer, the scan code an extended key leaves for the next
// read, and the Break key and the closed window that end the program.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "host/host.h"

namespace screen {

// The BIOS keyboard buffer holds this many keystrokes; further keys are lost.
inline constexpr std::size_t kKeyBufferSize = 15;

class Keyboard final : public host::InputSink {
 public:
  void key_pressed(host::KeyStroke key) override;
  void break_pressed() override;
  void window_closed() override { closed_ = true; }

  // Ends the program when the window was closed or Break was pressed.
  void check_break() const;
  // Ends the program when the window was closed.
  void check_closed() const;

  // One byte of the next keystroke, waiting on host for one when the buffer is empty.
  std::uint8_t read(host::Host& host);

  std::size_t waiting() const { return count_; }

 private:
  std::array<host::KeyStroke, kKeyBufferSize> ring_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::optional<std::uint8_t> pending_scan_;
  bool break_pending_ = false;
  bool closed_ = false;
};

}  // namespace screen
