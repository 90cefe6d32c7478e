#pragma once
// The machine the program runs on: the host below, reached only through the services of
// screen/. start_machine puts everything into its power-on state.

#include <string>

#include "host/host.h"

namespace screen {

void start_machine(host::Host& machine_host);
host::Host& machine();

namespace detail {
// Whether the attached host keeps a trace, asked once when the machine starts.
inline bool host_traces = false;
}  // namespace detail

// A line of the runner's trace, formatted only when the host keeps one. Asked before every
// drawing call, so it costs one load.
inline bool tracing() {
  return detail::host_traces;
}
void trace(const std::string& event);
// A text in double quotes, with " and \ escaped by \.
std::string quote_for_trace(const std::string& text);

}  // namespace screen
