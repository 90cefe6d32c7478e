#pragma once
// The screen's text as a reader gets it: the characters of the text cells as UTF-8 lines, one
// per text row from the top, each ended by a line break. Gaps on a row stay blanks, so columns,
// tables and frames read as they look; a line has no trailing blanks, and the rows below the
// last one with text are left out.

#include <array>
#include <cstdint>
#include <string>

#include "host/cp852_table.h"
#include "host/framebuffer.h"
#include "host/utf8.h"

namespace host {

// The characters that the PC font shows for the control codes 0x01-0x1F (a key echo can draw
// them); 0x00 is blank.
inline constexpr std::array<char32_t, 32> kCp437Controls = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
inline constexpr char32_t kCp437House = 0x2302;  // 0x7F

// The character a text cell reads as: the CP852 texts as their letters (0x9F as the č the
// editors wrote), box and block characters as themselves.
constexpr char32_t text_character(std::uint8_t code) {
  if (code < 0x20) return kCp437Controls[code];
  if (code == 0x7F) return kCp437House;
  if (code < 0x80) return code;
  return kCp852High[code - 0x80];
}

inline std::string text_lines(const Framebuffer& frame) {
  std::string out;
  std::size_t kept = 0;  // the length of out up to the last row with text
  for (int row = 0; row < kTextRows; ++row) {
    int end = kTextColumns;
    const TextCell* cells = &frame.text[static_cast<std::size_t>(row * kTextColumns)];
    while (end > 0 && cells[end - 1].code == ' ') --end;
    for (int col = 0; col < end; ++col) append_utf8(out, text_character(cells[col].code));
    out += '\n';
    if (end > 0) kept = out.size();
  }
  out.resize(kept);
  return out;
}

}  // namespace host
