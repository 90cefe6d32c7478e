#include "rubrics/rubric_layout.h"

#include "screen/globals.h"
#include "screen/graphics.h"
#include "screen/toolkit.h"

namespace rubrics {

void draw_title(const screen::ScreenText& title) {
  screen::set_color(kTitleColor);
  screen::out_text_xy(static_cast<std::int16_t>(302 - 4 * static_cast<int>(title.size())), kTitleY,
                      title);
}

void draw_lines(std::int16_t x, std::int16_t y, std::int16_t color,
                std::span<const screen::ScreenText> lines) {
  screen::set_color(color);
  for (const screen::ScreenText& line : lines) {
    screen::out_text_xy(x, y, line);
    y = static_cast<std::int16_t>(y + 8);
  }
}

void draw_introduction(std::span<const screen::ScreenText> lines) {
  draw_lines(kBodyX, kIntroY, kIntroColor, lines);
}

void draw_body(std::int16_t y, std::span<const BodyRow> rows) {
  if (rows.empty()) return;
  screen::start_body(y, rows.front().color);
  std::int16_t color = rows.front().color;
  for (const BodyRow& row : rows) {
    if (row.color != color) {
      color = row.color;
      screen::set_color(color);
    }
    if (row.lines.empty()) continue;
    for (std::size_t i = 0; i + 1 < row.lines.size(); ++i) screen::put_line(row.lines[i]);
    const screen::ScreenText& last = row.lines.back();
    switch (row.end) {
      case RowEnd::kLine:
        screen::put_line(last);
        break;
      case RowEnd::kGap:
        screen::put_line_gap(last);
        break;
      case RowEnd::kStay:
        screen::out_text_xy(kBodyX, screen::body_y, last);
        break;
    }
  }
}

void return_prompt() {
  screen::set_color(kPromptColor);
  screen::out_text_xy(110, 450, kReturnPrompt);
}

}  // namespace rubrics
