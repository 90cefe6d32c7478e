#pragma once
// What the text rubric pages share: the title slot, the introduction block, fixed rows of
// lines and the red prompt at the foot.

#include <cstdint>
#include <span>

#include "screen/screen_text.h"

namespace rubrics {

inline constexpr std::int16_t kTitleColor = 9;
inline constexpr std::int16_t kIntroColor = 7;
inline constexpr std::int16_t kBodyColor = 15;
inline constexpr std::int16_t kHighlightColor = 14;
inline constexpr std::int16_t kPromptColor = 4;
inline constexpr std::int16_t kTitleY = 16;
inline constexpr std::int16_t kIntroY = 32;
inline constexpr std::int16_t kBodyX = 8;

inline constexpr screen::ScreenText kReturnPrompt =
    "Stisknete klávesu 0 pro návrat do hlavního menu...";

// The title in light blue at y = 16, centred on x = 302.
void draw_title(const screen::ScreenText& title);
// Lines one under the other, 8 pixels apart, from (x, y) in the colour given.
void draw_lines(std::int16_t x, std::int16_t y, std::int16_t color,
                std::span<const screen::ScreenText> lines);
// The introduction block in light grey from y = 32.
void draw_introduction(std::span<const screen::ScreenText> lines);
// The red foot line at (110, 450) that tells the reader to press 0.
void return_prompt();

}  // namespace rubrics
