/*
 * Queues keystrokes in a ring that read empties byte by byte; a Break or closed window is only
 * noted here and ends the program at the next check.
 */
#include "screen/dos/keyboard.h"

#include "screen/dos/halt.h"

namespace screen {

namespace {
constexpr int kBreakExitCode = 255;
}  // namespace

void Keyboard::key_pressed(host::KeyStroke key) {
  if (count_ == kKeyBufferSize) return;  // buffer full: the keystroke is lost
  // With head_ 13 and count_ 4 the key goes to slot 17 % 15 = 2.
  ring_[(head_ + count_) % kKeyBufferSize] = key;
  ++count_;
}

void Keyboard::break_pressed() {
  count_ = 0;
  pending_scan_.reset();
  // Nothing clears this flag, so every later check_break halts.
  break_pending_ = true;
}

void Keyboard::check_break() const {
  if (closed_ || break_pending_) halt_program(kBreakExitCode);
}

void Keyboard::check_closed() const {
  if (closed_) halt_program(kBreakExitCode);
}

std::uint8_t Keyboard::read(host::Host& host) {
  check_break();
  if (pending_scan_) {
    const std::uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  while (count_ == 0) {
    host.wait_for_input();
    check_break();
  }
  const host::KeyStroke key = ring_[head_];
  head_ = (head_ + 1) % kKeyBufferSize;
  --count_;
  if (key.ascii == 0) pending_scan_ = key.scan;
  return key.ascii;
}

}  // namespace screen
