/*
 * Passes trace events to the host and quotes texts so that control characters stay visible.
 */
#include "screen/kernel/trace.h"

#include <cstdio>

namespace screen {

void trace(const std::string& event) {
  adapter().host.trace(event);
}

std::string quote_for_trace(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up don't count as control characters.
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
