/*
 * Turns CP852 bytes into UTF-8 one at a time for the trace: printable ASCII passes through,
 * control bytes become visible escapes, and the upper half is looked up as a code point and then
 * encoded.
 */
#include <cstdio>

#include "screen/screen_text.h"

namespace screen {

namespace {

void append_code_point(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes reach up to U+FFFF; U+2500, for example, becomes E2 94 80.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string cp852_to_utf8(std::uint8_t byte) {
  std::string out;
  if (byte < 0x20 || byte == 0x7F) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", byte);
    out = buf;
  } else if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    append_code_point(out, host::kCp852High[byte - 0x80]);
  }
  return out;
}

std::string to_utf8(const ScreenText& text) {
  std::string out;
  for (std::uint8_t b : text.bytes()) out += cp852_to_utf8(b);
  return out;
}

}  // namespace screen
