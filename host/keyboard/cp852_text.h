#pragma once
// Typed text as the program reads it: each character as its CP852 byte, so a Czech layout's é
// arrives as 0x82.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/cp852_table.h"
#include "host/keyboard/key_translation.h"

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

// The code point of the UTF-8 sequence at text[pos], moving pos past it; nullopt for a
// malformed sequence, of which one byte is skipped.
constexpr std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return std::nullopt;
    const auto b = static_cast<std::uint8_t>(text[pos]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3Fu);
    ++pos;
  }
  return cp;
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
