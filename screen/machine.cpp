#include "screen/machine.h"

#include <stdexcept>

#include "screen/graphics.h"

namespace screen {

namespace {
thread_local Machine* current = nullptr;
}  // namespace

MachineRun::MachineRun(host::Host& machine_host) : machine_(machine_host), outer_(current) {
  current = &machine_;
  reset_graphics();
  machine_host.attach(framebuffer(), machine_.keyboard);
}

MachineRun::~MachineRun() {
  current = outer_;
}

Machine& machine() {
  if (current == nullptr) throw std::logic_error("no machine attached");
  return *current;
}

ProgramGlobals& globals() {
  return machine().globals;
}

void trace(const std::string& event) {
  machine().host.trace(event);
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
