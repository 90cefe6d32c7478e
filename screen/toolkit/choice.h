#pragma once
// A choice that a screen offers: the place where it is drawn, the text that shows it is on the
// screen, and the key that a reader types to take it, as many times as it takes (a list whose
// highlight moves one step a key). The screens' own layout tables give them,
// so that a host that can be pointed at (the web page's touch and mouse) types that key for a
// touch of the place; the program itself still reads only keys.

#include <cstdint>

#include "screen/kernel/screen_text.h"
#include "screen/toolkit/text_rows.h"

namespace screen {

struct Choice {
  std::int16_t x;  // the area, in pixels
  std::int16_t y;
  std::int16_t width;
  std::int16_t height;
  std::int16_t text_x;  // where `shown` is drawn
  std::int16_t text_y;
  const ScreenText* shown;   // the table's own text
  std::uint8_t key;          // 0: the place is the screen's, and a touch there types nothing
  std::uint8_t presses = 1;  // how many times the key is typed
};

// The width in pixels of a text of size 1.
constexpr std::int16_t text_width(const ScreenText& text) {
  return static_cast<std::int16_t>(text.size() * 8);
}

// A row of a table that is itself the choice: its cells are the area. The choice is shown by
// the row itself, or by another row of the same screen where the row's own cells read as
// something else (a background drawn nearer to the text grid).
constexpr Choice row_choice(const TextRow& row, std::uint8_t key) {
  return {row.x, row.y, text_width(row.text), kRowStep, row.x, row.y, &row.text, key};
}
constexpr Choice row_choice(const TextRow& row, std::uint8_t key, const TextRow& shown_by) {
  return {row.x,      row.y,      text_width(row.text), kRowStep,
          shown_by.x, shown_by.y, &shown_by.text,       key};
}

}  // namespace screen
