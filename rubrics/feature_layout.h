#pragma once
// The layout of the Recenze, Bublinky, Inzerce and Starsí císla pages: every line stands at a
// fixed position, so a page is its title, its introduction and a table of rows at stated y.
// Column alignment inside a line (headings in fields, right-aligned signatures, the staircase
// of the old issues) is built from the columns while compiling, so a shifted field fails the
// build instead of the layout.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "screen/screen_text.h"

namespace rubrics {

// A block of lines one under the other, 8 pixels apart, from (x, y) in one colour.
struct FixedRow {
  std::int16_t x;
  std::int16_t y;
  std::int16_t color;
  std::span<const screen::ScreenText> lines;
};

// The title, the introduction, the rows in order and the prompt. A row whose colour is that
// of the row before draws without a new SetColor, as the pages' own drawing did.
void draw_fixed_page(const screen::ScreenText& title,
                     std::span<const screen::ScreenText> introduction,
                     std::span<const FixedRow> rows);

// A text that starts at the 1-based character column of its line.
struct Field {
  std::size_t column;
  screen::ScreenText text;
};

// One line of fields, in order, padded with spaces; each field needs at least one space
// between it and the field before.
constexpr screen::ScreenText fields_at(std::initializer_list<Field> fields) {
  screen::ScreenText line;
  for (const Field& field : fields) {
    if (field.column < 1 || (!line.empty() && field.column < line.size() + 2)) {
      throw std::logic_error("a field runs into the field before it");
    }
    while (line.size() + 1 < field.column) line.push(' ');
    line += field.text;
  }
  return line;
}

// The text moved right with spaces so that its last character is at the column given.
constexpr screen::ScreenText ending_at(std::size_t last_column, const screen::ScreenText& text) {
  if (text.size() > last_column) throw std::logic_error("the text is longer than its column");
  return fields_at({{last_column - text.size() + 1, text}});
}

}  // namespace rubrics
