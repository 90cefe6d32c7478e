/*
 * Gives the program DOS-style keys, speaker, delays, mouse and child programs on top of the host
 * behind machine(). The host delivers keystrokes through console_input() into a ring buffer, and
 * read_key takes them out byte by byte. Break and the closing of the window only set flags; the
 * program ends when a later call checks them. read_key checks both, wait_ms and run_program only
 * the closing.
 */
#include "screen/console.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "screen/dos_path.h"
#include "screen/globals.h"
#include "screen/halt.h"
#include "screen/machine.h"

namespace screen {

namespace {

// The PIT input clock divided by the requested frequency gives the divisor.
constexpr std::uint32_t kPitDivisorBase = 1193181;
// The divisor must fit 16 bits: 1193181 / 18 gives 66287, too large, while 19 gives 62799. The
// limit also keeps zero out of the division.
constexpr std::uint16_t kLowestTone = 18;
constexpr int kBreakExitCode = 255;

class Keyboard final : public host::InputSink {
 public:
  void key_pressed(host::KeyStroke key) override {
    if (count_ == kKeyBufferSize) return;  // buffer full: the keystroke is lost
    ring_[(head_ + count_) % kKeyBufferSize] = key;
    ++count_;
  }
  // Drops the keys typed ahead, with the second half of an extended key; a zero count_ empties the
  // ring wherever head_ stands.
  void break_pressed() override {
    count_ = 0;
    pending_scan_.reset();
    break_pending_ = true;
  }
  void window_closed() override { closed_ = true; }

  // Ends the program when the window was closed or Break was pressed.
  void check_break() const {
    if (closed_ || break_pending_) halt_program(kBreakExitCode);
  }
  void check_closed() const {
    if (closed_) halt_program(kBreakExitCode);
  }

  // A key with ascii 0 takes two reads: with scan code 72 the first returns 0 and the next 72.
  std::uint8_t read() {
    check_break();
    if (pending_scan_) {
      const std::uint8_t scan = *pending_scan_;
      pending_scan_.reset();
      return scan;
    }
    while (count_ == 0) {
      machine().wait_for_input();
      // Break adds no key, so without this check the loop would go on waiting.
      check_break();
    }
    const host::KeyStroke key = ring_[head_];
    head_ = (head_ + 1) % kKeyBufferSize;
    --count_;
    if (key.ascii == 0) pending_scan_ = key.scan;
    return key.ascii;
  }

  // Leaves out a pending scan code, so it can be 0 while the next read returns at once.
  std::size_t waiting() const { return count_; }

  void reset() { *this = Keyboard(); }

 private:
  std::array<host::KeyStroke, kKeyBufferSize> ring_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::optional<std::uint8_t> pending_scan_;
  bool break_pending_ = false;
  bool closed_ = false;
};

Keyboard keyboard;

std::string hex_byte(std::uint8_t b) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02x", b);
  return buf;
}

}  // namespace

host::InputSink& console_input() {
  return keyboard;
}
void reset_console() {
  keyboard.reset();
}
std::size_t keys_waiting() {
  return keyboard.waiting();
}

std::uint8_t read_key() {
  const std::uint8_t b = keyboard.read();
  if (tracing()) trace("key " + hex_byte(b));
  return b;
}

void tone_on(std::uint16_t hz) {
  if (tracing()) trace("tone " + std::to_string(hz));
  // Returns before touching the speaker, so a tone already sounding goes on.
  if (hz <= kLowestTone) return;
  machine().set_speaker(static_cast<std::uint16_t>(kPitDivisorBase / hz));
}

void tone_off() {
  if (tracing()) trace("silence");
  machine().set_speaker(0);
}

void wait_ms(std::uint16_t ms) {
  if (tracing()) trace("wait " + std::to_string(ms));
  host::Host& h = machine();
  h.sleep_until(h.now_ms() + ms);
  keyboard.check_closed();
}

void mouse_driver_call(std::int16_t function) {
  if (tracing()) trace("mouse " + std::to_string(function));
  mouse_registers.ax = function;
  if (function == 1) {
    machine().show_pointer(true);
  } else if (function == 3) {
    // No program reads the position or buttons; the pointer rests in the top-left corner.
    mouse_registers.bx = 0;
    mouse_registers.cx = 0;
    mouse_registers.dx = 0;
  }
}

void run_program(std::string_view dos_path, std::string_view command_tail) {
  if (tracing()) {
    trace("run " + quote_for_trace(std::string(dos_path)) + " " +
          quote_for_trace(std::string(command_tail)));
  }
  // Splits at spaces, and a run of them makes no empty argument: " /c  x" gives "/c" and "x".
  // Quotes have no special meaning.
  std::vector<std::string> args;
  std::size_t pos = 0;
  while (pos < command_tail.size()) {
    const std::size_t start = command_tail.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = command_tail.find(' ', start);
    args.emplace_back(command_tail.substr(start, end - start));
    pos = end == std::string_view::npos ? command_tail.size() : end;
  }
  host::Host& h = machine();
  // A path that cannot be mapped starts nothing, and the caller gets no sign of it.
  if (const auto path = map_dos_path(h.storage().folder(), dos_path)) {
    h.run_program(path->string(), args);
  }
  keyboard.check_closed();
}

}  // namespace screen
