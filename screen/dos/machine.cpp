#include "screen/dos/machine.h"

#include <cstdio>
#include <stdexcept>

#include "screen/kernel/graphics.h"

namespace screen {

namespace detail {
void no_machine() {
  throw std::logic_error("no machine attached");
}
}  // namespace detail

MachineRun::MachineRun(host::Host& machine_host)
    : machine_(std::make_unique<Machine>(machine_host)), outer_(detail::current_machine) {
  detail::current_machine = machine_.get();
  reset_graphics();
  machine_host.attach(framebuffer(), machine_->keyboard);
}

MachineRun::~MachineRun() {
  detail::current_machine = outer_;
}

ProgramGlobals& globals() {
  return machine().globals;
}

void trace(const std::string& event) {
  machine().host.trace(event);
}

std::string quote_for_trace(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace screen
