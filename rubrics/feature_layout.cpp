/*
 * Draws a whole page from data: title, introduction, the table of rows and last the return prompt,
 * setting the colour only where a row's differs from the one before.
 */
#include "rubrics/feature_layout.h"

#include "rubrics/rubric_layout.h"
#include "screen/graphics.h"

namespace rubrics {

void draw_fixed_page(const screen::ScreenText& title,
                     std::span<const screen::ScreenText> introduction,
                     std::span<const FixedRow> rows) {
  draw_title(title);
  draw_introduction(introduction);
  // Relies on draw_introduction leaving kIntroColor current: a first row in that colour is drawn
  // without set_color.
  std::int16_t color = kIntroColor;
  for (const FixedRow& row : rows) {
    if (row.color != color) {
      color = row.color;
      screen::set_color(color);
    }
    std::int16_t y = row.y;
    for (const screen::ScreenText& line : row.lines) {
      screen::out_text_xy(row.x, y, line);
      y = static_cast<std::int16_t>(y + 8);
    }
  }
  return_prompt();
}

}  // namespace rubrics
