#pragma once
// Drawing fixed texts from tables: texts at their places in their colours, blocks of lines one
// under the other, and one text repeated down a column of rows. Lines of a block lie one text
// row (8 pixels) apart.

#include <cstdint>
#include <optional>
#include <span>

#include "screen/kernel/color.h"
#include "screen/kernel/screen_text.h"

namespace screen {

// The distance between two text rows of size 1.
inline constexpr std::int16_t kRowStep = 8;

// No colour in use yet: the first row of a table always sets its own.
inline constexpr std::optional<Color> kNoColor = std::nullopt;

// A text drawn at (x, y) in a colour: one step of a screen's fixed sequence.
struct TextRow {
  Color color;
  std::int16_t x;
  std::int16_t y;
  ScreenText text;
};

// Lines one under the other from (x, y), in one colour.
struct TextBlock {
  Color color;
  std::int16_t x;
  std::int16_t y;
  std::span<const ScreenText> lines;
};

// Draws the rows in order. SetColor comes before every row whose colour differs from the row
// before it; color_before is the colour in use before the first row (kNoColor: the first row
// sets its colour whatever was in use).
void draw_text_rows(std::span<const TextRow> rows, std::optional<Color> color_before = kNoColor);
// The same for blocks of lines.
void draw_text_blocks(std::span<const TextBlock> blocks,
                      std::optional<Color> color_before = kNoColor);

// Draws the lines one under the other from (x, y), in the current colour.
void draw_lines(std::int16_t x, std::int16_t y, std::span<const ScreenText> lines);
// The same after SetColor(color).
void draw_lines(std::int16_t x, std::int16_t y, Color color, std::span<const ScreenText> lines);
// The same text on every row from first_y to last_y, in the current colour.
void draw_repeated(std::int16_t x, std::int16_t first_y, std::int16_t last_y,
                   const ScreenText& text);

}  // namespace screen
