#pragma once
// Decoding UTF-8 one character at a time: the texts compiled into the program, typed text and
// the runner's key scripts all go through this one decoder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// The code point of the UTF-8 sequence at text[pos], moving pos past it; nullopt for a
// malformed sequence, after which pos lies past the lead byte and any continuation bytes read.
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

}  // namespace host
