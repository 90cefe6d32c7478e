/*
 * Turns a page's constant texts into drawing calls, from the title down to the prompt. Two pieces
 * of state pass between the steps: the current colour, which a row or block may inherit from the
 * one before, and the shared body_y, which start_body and the put_line calls keep for the next
 * line. The order of the calls therefore matters.
 */
#include "rubrics/rubric_layout.h"

#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"

namespace rubrics {

void draw_title(const screen::ScreenText& title) {
  screen::set_color(kTitleColor);
  // Half of an 8-pixel cell per character, left of 302. The cast keeps the subtraction signed.
  screen::out_text_xy(static_cast<std::int16_t>(302 - 4 * static_cast<int>(title.size())), kTitleY,
                      title);
}

void draw_introduction(std::span<const screen::ScreenText> lines) {
  screen::draw_lines(kBodyX, kIntroY, kIntroColor, lines);
}

void draw_body(std::int16_t y, std::span<const BodyRow> rows) {
  if (rows.empty()) return;
  screen::start_body(y, rows.front().color);
  screen::Color color = rows.front().color;
  for (const BodyRow& row : rows) {
    if (row.color != color) {
      color = row.color;
      screen::set_color(color);
    }
    // Skipped because back() needs a line; the row's colour has been set by now and stays in force
    // for the next row.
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
        screen::out_text_xy(kBodyX, screen::globals().body_y, last);
        break;
    }
  }
}

void return_prompt() {
  screen::set_color(kPromptColor);
  screen::out_text_xy(110, 450, kReturnPrompt);
}

void draw_body_page(const screen::ScreenText& title,
                    std::span<const screen::ScreenText> introduction, std::int16_t body_top,
                    std::span<const BodyRow> body) {
  draw_title(title);
  draw_introduction(introduction);
  draw_body(body_top, body);
  return_prompt();
}

void draw_fixed_page(const screen::ScreenText& title,
                     std::span<const screen::ScreenText> introduction,
                     std::span<const screen::TextBlock> blocks) {
  draw_title(title);
  draw_introduction(introduction);
  screen::draw_text_blocks(blocks, kIntroColor);
  return_prompt();
}

}  // namespace rubrics
