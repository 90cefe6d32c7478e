#pragma once
// The machine the program runs on: the host below, reached only through the services of
// screen/. start_machine puts everything into its power-on state.

#include <string>

#include "host/host.h"

namespace screen {

void start_machine(host::Host& machine_host);
host::Host& machine();

// A line of the runner's trace, formatted only when the host keeps one.
inline bool tracing() {
  return machine().tracing();
}
void trace(const std::string& event);
// A text in double quotes, with " and \ escaped by \.
std::string quote_for_trace(const std::string& text);

}  // namespace screen
