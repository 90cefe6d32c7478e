/*
 * Each service here finds the current run's machine and passes the work to its host or its
 * keyboard. With tracing on, a call leaves a line in the trace, written before the work except for
 * a key, whose byte is known only after the read. wait_ms and run_program finish with
 * check_closed, so a closed window ends the run there, while a pending Break stays until the next
 * read_key.
 */
#include "screen/dos/console.h"

#include <cstdio>
#include <string>
#include <vector>

#include "screen/dos/machine.h"
#include "screen/kernel/graphics.h"
#include "screen/kernel/trace.h"

namespace screen {

namespace {

// The PIT input clock divided by the requested frequency gives the divisor.
constexpr std::uint32_t kPitDivisorBase = 1193181;
constexpr std::uint16_t kLowestTone = 18;

// What a started program prints goes to the console, as under DOS: over the picture.
class ConsoleOutput final : public host::ProgramOutput {
 public:
  void written(std::string_view bytes) override { console_output(bytes); }
};

std::string hex_byte(std::uint8_t b) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02x", b);
  return buf;
}

}  // namespace

std::size_t keys_waiting() {
  return machine().keyboard.waiting();
}

std::uint8_t read_key() {
  Machine& m = machine();
  const std::uint8_t b = m.keyboard.read(m.host);
  if (tracing()) trace("key " + hex_byte(b));
  return b;
}

void tone_on(std::uint16_t hz) {
  if (tracing()) trace("tone " + std::to_string(hz));
  // The divisor must fit in 16 bits: 18 Hz would give 66287, which is too large, while 19 Hz gives
  // 62799. A refused tone leaves the speaker as it was.
  if (hz <= kLowestTone) return;
  // The division rounds down, so 440 Hz gives 2711.
  machine().host.set_speaker(static_cast<std::uint16_t>(kPitDivisorBase / hz));
}

void tone_off() {
  if (tracing()) trace("silence");
  machine().host.set_speaker(0);
}

void wait_ms(std::uint16_t ms) {
  if (tracing()) trace("wait " + std::to_string(ms));
  Machine& m = machine();
  m.host.sleep_until(m.host.now_ms() + ms);
  m.keyboard.check_closed();
}

void mouse_driver_call(std::int16_t function) {
  if (tracing()) trace("mouse " + std::to_string(function));
  Machine& m = machine();
  MouseRegisters& mouse_registers = m.mouse_registers;
  mouse_registers.ax = function;
  if (function == 1) {
    m.host.show_pointer(true);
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
  std::vector<std::string> args;
  std::size_t pos = 0;
  while (pos < command_tail.size()) {
    const std::size_t start = command_tail.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = command_tail.find(' ', start);
    args.emplace_back(command_tail.substr(start, end - start));
    // Without a further space, end is npos and substr cuts the oversized count at the end of the
    // tail. A run of spaces yields no empty arguments: " a  b" gives "a" and "b".
    pos = end == std::string_view::npos ? command_tail.size() : end;
  }
  Machine& m = machine();
  if (const auto path = m.host.storage().map_dos_path(dos_path)) {
    ConsoleOutput output;
    m.host.run_program(path->string(), args, output);
  }
  m.keyboard.check_closed();
}

}  // namespace screen
