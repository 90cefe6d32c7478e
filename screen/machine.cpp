/*
 * Keeps one pointer to the host that was started last and forwards trace lines to it. Until
 * start_machine has run, machine() throws, and so does trace().
 */
#include "screen/machine.h"

#include <stdexcept>

#include "screen/console.h"
#include "screen/globals.h"
#include "screen/graphics.h"

namespace screen {

namespace {
host::Host* attached = nullptr;
}

void start_machine(host::Host& machine_host) {
  attached = &machine_host;
  detail::host_traces = machine_host.tracing();
  reset_globals();
  reset_graphics();
  reset_console();
  // Comes last, so the host is attached only once the resets have run.
  machine_host.attach(framebuffer(), console_input());
}

host::Host& machine() {
  if (attached == nullptr) throw std::logic_error("no machine attached");
  return *attached;
}

void trace(const std::string& event) {
  machine().trace(event);
}

std::string quote_for_trace(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace screen
