#pragma once
// The colours of the standard text page, shared by the rubric pages, the editorial pages and the
// main menu's framed pages: a brown screen with the cyan frame, the title in light blue, the
// introduction in light grey, the body in white with yellow headings, and the red prompt.

#include "screen/kernel/color.h"

namespace screen {

inline constexpr Color kPageBackground = Color::kBrown;
inline constexpr Color kPageFrameColor = Color::kCyan;
inline constexpr Color kPageTitleColor = Color::kLightBlue;
inline constexpr Color kPageTextColor = Color::kLightGray;
inline constexpr Color kPageBodyColor = Color::kWhite;
inline constexpr Color kPageHeadingColor = Color::kYellow;
inline constexpr Color kPagePromptColor = Color::kRed;

}  // namespace screen
