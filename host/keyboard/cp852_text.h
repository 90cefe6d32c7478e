#pragma once
// Typed text as the program reads it: each character as its CP852 byte, so a Czech layout's é
// arrives as 0x82.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/cp852_table.h"
#include "host/keyboard/key_translation.h"
#include "host/utf8.h"

namespace host::keyboard {

// The CP852 code of a typed character, if it has one; control characters have none.
constexpr std::optional<std::uint8_t> cp852_from_unicode(char32_t c) {
  if (c < 0x80) {
    if (!printable_ascii(static_cast<std::uint8_t>(c))) return std::nullopt;
    return static_cast<std::uint8_t>(c);
  }
  const int byte = cp852_byte(c);
  if (byte < 0) return std::nullopt;
  return static_cast<std::uint8_t>(byte);
}

// Typed text (UTF-8) as CP852 bytes; characters without a CP852 code, control characters
// and malformed sequences are dropped.
inline std::vector<std::uint8_t> cp852_from_utf8(std::string_view text) {
  std::vector<std::uint8_t> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::optional<char32_t> cp = next_code_point(text, pos);
    if (!cp) continue;
    if (const auto byte = cp852_from_unicode(*cp)) out.push_back(*byte);
  }
  return out;
}

}  // namespace host::keyboard
