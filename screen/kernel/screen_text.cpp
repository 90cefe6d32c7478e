/*
 * Turns CP852 text into UTF-8 byte by byte: values below 0x80 pass unchanged, higher ones are
 * looked up from 0x80 on.
 */
#include "screen/kernel/screen_text.h"

#include "host/utf8.h"

namespace screen {

std::string cp852_to_utf8(std::uint8_t byte) {
  std::string out;
  if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    host::append_utf8(out, host::kCp852High[byte - 0x80]);
  }
  return out;
}

std::string to_utf8(const ScreenText& text) {
  std::string out;
  for (std::uint8_t b : text.bytes()) out += cp852_to_utf8(b);
  return out;
}

}  // namespace screen
