/*
 * Draws tables of fixed text, setting a colour only where it differs from the one in use. Rows and
 * blocks share one colour loop and differ only in the draw step passed to it. The colour set last
 * stays in use afterwards.
 */
#include "screen/toolkit/text_rows.h"

#include "screen/kernel/graphics.h"

namespace screen {

namespace {

// Calls draw for each item in order, with SetColor before each item whose colour differs
// from the one in use.
template <typename Item, typename Draw>
void in_colors(std::span<const Item> items, std::optional<Color> color, Draw draw) {
  for (const Item& item : items) {
    // An empty optional equals no colour, so with kNoColor the first item sets its own.
    if (item.color != color) {
      color = item.color;
      set_color(item.color);
    }
    draw(item);
  }
}

}  // namespace

void draw_text_rows(std::span<const TextRow> rows, std::optional<Color> color_before) {
  in_colors(rows, color_before, [](const TextRow& row) { out_text_xy(row.x, row.y, row.text); });
}

void draw_text_blocks(std::span<const TextBlock> blocks, std::optional<Color> color_before) {
  in_colors(blocks, color_before,
            [](const TextBlock& block) { draw_lines(block.x, block.y, block.lines); });
}

void draw_lines(std::int16_t x, std::int16_t y, std::span<const ScreenText> lines) {
  for (const ScreenText& line : lines) {
    out_text_xy(x, y, line);
    y = static_cast<std::int16_t>(y + kRowStep);
  }
}

void draw_lines(std::int16_t x, std::int16_t y, Color color, std::span<const ScreenText> lines) {
  set_color(color);
  draw_lines(x, y, lines);
}

void draw_repeated(std::int16_t x, std::int16_t first_y, std::int16_t last_y,
                   const ScreenText& text) {
  // last_y is included but need not fall on a step: 8 to 30 draws at 8, 16 and 24.
  for (std::int16_t y = first_y; y <= last_y; y = static_cast<std::int16_t>(y + kRowStep)) {
    out_text_xy(x, y, text);
  }
}

}  // namespace screen
