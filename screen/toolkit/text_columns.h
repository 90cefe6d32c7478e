#pragma once
// Lines of fixed texts built while compiling: pieces placed at their columns, padding, the rows
// of boxes and texts aligned to the right, and the checks that texts fit their places and use
// only the letters the font can show. Columns count from 0, the first character of the line.
// A piece that does not fit stops the build instead of shifting the layout.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "screen/kernel/screen_text.h"

namespace screen {

// A piece of a line and the column at which it begins.
struct Placed {
  std::size_t column;
  ScreenText text;
};

// The text followed by blanks up to width characters.
constexpr ScreenText pad_to(ScreenText text, std::size_t width) {
  if (text.size() > width) throw std::length_error("the text is wider than its place");
  while (text.size() < width) text.push(' ');
  return text;
}

// A row of a box: its left character, n times the fill, its right character.
constexpr ScreenText box_row(const ScreenText& left, const ScreenText& fill, std::size_t n,
                             const ScreenText& right) {
  return left + repeat(n, fill) + right;
}

// One line made of pieces at their columns with blanks between them. A piece that would run
// into the one before it (no blank left between them) stops the build.
constexpr ScreenText at_columns(std::initializer_list<Placed> pieces) {
  ScreenText line;
  for (const Placed& piece : pieces) {
    if (!line.empty() && line.size() >= piece.column) {
      throw std::length_error("a piece runs into the next column");
    }
    line = pad_to(line, piece.column) + piece.text;
  }
  return line;
}

// The text moved right with blanks so that the line is width characters long and the text
// ends it.
constexpr ScreenText align_right(std::size_t width, const ScreenText& text) {
  if (text.size() > width) throw std::length_error("the text is wider than its place");
  return at_columns({{width - text.size(), text}});
}

// Whether every line is at most width characters long.
constexpr bool lines_fit(std::span<const ScreenText> lines, std::size_t width) {
  for (const ScreenText& line : lines) {
    if (line.size() > width) return false;
  }
  return true;
}

// Whether a text uses only the letters the magazine's font can show: printable ASCII and
// é á í ó ú (CP852 0x82, 0xA0 to 0xA3).
constexpr bool font_letters_only(const ScreenText& text) {
  for (std::uint8_t b : text.bytes()) {
    const bool ascii = b >= 0x20 && b < 0x7F;
    const bool accent = b == 0x82 || (b >= 0xA0 && b <= 0xA3);
    if (!ascii && !accent) return false;
  }
  return true;
}
constexpr bool font_letters_only(std::span<const ScreenText> lines) {
  for (const ScreenText& line : lines) {
    if (!font_letters_only(line)) return false;
  }
  return true;
}

}  // namespace screen
