#pragma once
// The fixed texts of the menu screens: lines built from pieces placed at their columns, checks
// that the editorial texts fit their places, and the drawing of rows and line blocks.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "screen/screen_text.h"

namespace menus {

// A text drawn at (x, y) in a colour: one step of a screen's fixed sequence.
struct TextRow {
  std::int16_t color;
  std::int16_t x;
  std::int16_t y;
  screen::ScreenText text;
};

// Draws the rows in order; the colour is set at the first row and wherever it changes.
void draw_text_rows(std::span<const TextRow> rows);
// Draws the lines one under the other, 8 pixels apart, from (x, y), in the current colour.
void draw_lines(std::int16_t x, std::int16_t y, std::span<const screen::ScreenText> lines);
// The same after SetColor(color).
void draw_lines(std::int16_t x, std::int16_t y, std::int16_t color,
                std::span<const screen::ScreenText> lines);
// The same text on every row from first_y to last_y, 8 pixels apart, in the current colour.
void draw_repeated(std::int16_t x, std::int16_t first_y, std::int16_t last_y,
                   const screen::ScreenText& text);

// A piece of a line and the column at which it begins.
struct Placed {
  std::size_t column;
  screen::ScreenText text;
};

// The text followed by blanks up to width characters.
constexpr screen::ScreenText pad_to(screen::ScreenText text, std::size_t width) {
  if (text.size() > width) throw std::length_error("the text is wider than its place");
  while (text.size() < width) text.push(' ');
  return text;
}

// A row of a box: its left character, n times the fill, its right character.
constexpr screen::ScreenText box_row(const screen::ScreenText& left, const screen::ScreenText& fill,
                                     std::size_t n, const screen::ScreenText& right) {
  return left + screen::repeat(n, fill) + right;
}

// One line made of pieces at their columns with blanks between them. A piece that would run
// into the next one (no blank left between them) stops the build.
constexpr screen::ScreenText at_columns(std::initializer_list<Placed> pieces) {
  screen::ScreenText line;
  for (const Placed& piece : pieces) {
    if (!line.empty() && line.size() >= piece.column) {
      throw std::length_error("a piece runs into the next column");
    }
    line = pad_to(line, piece.column) + piece.text;
  }
  return line;
}

// Whether every line is at most width characters long.
constexpr bool lines_fit(std::span<const screen::ScreenText> lines, std::size_t width) {
  for (const screen::ScreenText& line : lines) {
    if (line.size() > width) return false;
  }
  return true;
}

// Whether a text uses only the letters the magazine's font can show: printable ASCII and
// é á í ó ú (CP852 0x82, 0xA0 to 0xA3).
constexpr bool font_letters_only(const screen::ScreenText& text) {
  for (std::uint8_t b : text.bytes()) {
    const bool ascii = b >= 0x20 && b < 0x7F;
    const bool accent = b == 0x82 || (b >= 0xA0 && b <= 0xA3);
    if (!ascii && !accent) return false;
  }
  return true;
}
constexpr bool font_letters_only(std::span<const screen::ScreenText> lines) {
  for (const screen::ScreenText& line : lines) {
    if (!font_letters_only(line)) return false;
  }
  return true;
}

}  // namespace menus
