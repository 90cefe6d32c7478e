#pragma once
// Which of the glyphs drawn in a text cell keeps it: the cell's rank (see TextCell), the lowest
// winning, is the glyph's kind times 16 plus how far it lay from the cell's corner.

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/text_lines.h"

namespace host {

// The kinds of glyph, in the order in which they win a cell.
inline constexpr std::uint8_t kLetterRank = 0x00;
inline constexpr std::uint8_t kSignRank = 0x10;
inline constexpr std::uint8_t kShadeRank = 0x20;
// A blank between words: every glyph with ink but a shade wins over it.
inline constexpr std::uint8_t kWordSpaceRank = kSignRank | 0x0F;

// The kind of glyph of each code, by the character the text reads it as: the shades ░ ▒ ▓,
// the letters and digits (the Latin ones of the code page), and signs: every other glyph,
// punctuation, frame and block characters.
constexpr std::uint8_t kind_rank_of(std::uint8_t code) {
  const char32_t c = text_character(code);
  if (c >= U'░' && c <= U'▓') return kShadeRank;
  const bool ascii_letter =
      (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
  const bool latin_letter = c >= U'À' && c <= U'ɏ' && c != U'×' && c != U'÷';
  return ascii_letter || latin_letter ? kLetterRank : kSignRank;
}
inline constexpr std::array<std::uint8_t, 256> kKindRanks = [] {
  std::array<std::uint8_t, 256> ranks{};
  for (int code = 0; code < 256; ++code) {
    ranks[static_cast<std::size_t>(code)] = kind_rank_of(static_cast<std::uint8_t>(code));
  }
  return ranks;
}();

}  // namespace host
