/*
 * Draws the fixed texts of the menu screens, with one text per call to out_text_xy and the colour
 * left as it was last set for whatever is drawn next.
 */
#include "menus/text_layout.h"

#include "screen/graphics.h"

namespace menus {

void draw_text_rows(std::span<const TextRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The first row has no predecessor to compare with and the colour current on entry is unknown,
    // so it is set there regardless.
    if (i == 0 || rows[i].color != rows[i - 1].color) screen::set_color(rows[i].color);
    screen::out_text_xy(rows[i].x, rows[i].y, rows[i].text);
  }
}

void draw_lines(std::int16_t x, std::int16_t y, std::span<const screen::ScreenText> lines) {
  for (const screen::ScreenText& line : lines) {
    screen::out_text_xy(x, y, line);
    y = static_cast<std::int16_t>(y + 8);
  }
}

// The colour stays set after the call, even when lines is empty.
void draw_lines(std::int16_t x, std::int16_t y, std::int16_t color,
                std::span<const screen::ScreenText> lines) {
  screen::set_color(color);
  draw_lines(x, y, lines);
}

// last_y is included: 8 to 256 gives 32 rows. Nothing is drawn if first_y lies below last_y on the
// screen.
void draw_repeated(std::int16_t x, std::int16_t first_y, std::int16_t last_y,
                   const screen::ScreenText& text) {
  for (std::int16_t y = first_y; y <= last_y; y = static_cast<std::int16_t>(y + 8)) {
    screen::out_text_xy(x, y, text);
  }
}

}  // namespace menus
