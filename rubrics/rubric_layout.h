#pragma once
// What the text rubric pages share: the title slot, the introduction block, body rows placed
// through body_y, the red prompt at the foot, and the two ways a page is laid out: body rows
// that follow one another, or blocks of lines at fixed places.

#include <cstdint>
#include <span>

#include "screen/kernel/screen_text.h"
#include "screen/toolkit/page_style.h"
#include "screen/toolkit/text_rows.h"

namespace rubrics {

// The rubric pages' names for the standard page colours.
inline constexpr screen::Color kTitleColor = screen::kPageTitleColor;
inline constexpr screen::Color kIntroColor = screen::kPageTextColor;
inline constexpr screen::Color kBodyColor = screen::kPageBodyColor;
inline constexpr screen::Color kHighlightColor = screen::kPageHeadingColor;
inline constexpr screen::Color kPromptColor = screen::kPagePromptColor;
inline constexpr std::int16_t kTitleY = 16;
inline constexpr std::int16_t kIntroY = 32;
inline constexpr std::int16_t kBodyX = 8;

inline constexpr screen::ScreenText kReturnPrompt =
    "Stisknete klávesu 0 pro návrat do hlavního menu...";

// The title in light blue at y = 16, centred on x = 302.
void draw_title(const screen::ScreenText& title);
// The introduction block in light grey from y = 32.
void draw_introduction(std::span<const screen::ScreenText> lines);
// How a body row leaves body_y after its last line: one row further, one empty row further
// (the gap before the next block), or where it is, for the last line of a page.
enum class RowEnd : std::uint8_t { kLine, kGap, kStay };

// One block of body lines in one colour at x = 8. Every line but the last is put with
// put_line; the last one ends as the row says.
struct BodyRow {
  screen::Color color;
  std::span<const screen::ScreenText> lines;
  RowEnd end;
};

// The body of a page from (8, y): start_body with the first row's colour, then the rows in
// order, each row whose colour differs from the row before beginning with SetColor.
void draw_body(std::int16_t y, std::span<const BodyRow> rows);
// The red foot line at (110, 450) that tells the reader to press 0.
void return_prompt();

// The title, the introduction, the body from body_top and the prompt.
void draw_body_page(const screen::ScreenText& title,
                    std::span<const screen::ScreenText> introduction, std::int16_t body_top,
                    std::span<const BodyRow> body);

// The title, the introduction, the blocks of lines at their places in order and the prompt.
// A block whose colour is that of the block before, the first one's that of the introduction,
// draws without a new SetColor, as the pages' own drawing did.
void draw_fixed_page(const screen::ScreenText& title,
                     std::span<const screen::ScreenText> introduction,
                     std::span<const screen::TextBlock> blocks);

}  // namespace rubrics
