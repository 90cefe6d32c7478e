#include "rubrics/rubric_layout.h"

#include "screen/graphics.h"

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

void return_prompt() {
  screen::set_color(kPromptColor);
  screen::out_text_xy(110, 450, kReturnPrompt);
}

}  // namespace rubrics
