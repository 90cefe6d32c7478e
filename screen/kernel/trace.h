#pragma once
// Lines of the runner's trace, which every layer of screen/ writes through the host of the
// run going on in this thread; formatted only when the host keeps a trace.

#include <string>

#include "screen/kernel/adapter.h"

namespace screen {

inline bool tracing() {
  return adapter().traces;
}
void trace(const std::string& event);
// A text in double quotes, with " and \ escaped by \ (\" and \\) and control bytes as \xHH, so
// that every text reads back as it was.
std::string quote_for_trace(const std::string& text);

}  // namespace screen
