#include "screen/kernel/trace.h"

namespace screen {

void trace(const std::string& event) {
  adapter().host.trace(event);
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
