#pragma once
// What the pages of the editorial menu share: their frame colours, the title colour and the
// red prompt at the foot.

#include <cstdint>

#include "screen/screen_text.h"

namespace menus {

inline constexpr std::int16_t kPageBackground = 6;
inline constexpr std::int16_t kPageFrameColor = 3;
inline constexpr std::int16_t kPageTitleColor = 9;
inline constexpr std::int16_t kPageTextColor = 7;
inline constexpr std::int16_t kPageHeadingColor = 14;
inline constexpr std::int16_t kPageBodyColor = 15;
inline constexpr std::int16_t kPagePromptColor = 4;
inline constexpr std::int16_t kPagePromptY = 450;
// The widest line of a page: 77 characters from x = 8 end at the inside of the frame.
inline constexpr std::size_t kPageWidth = 77;

inline constexpr screen::ScreenText kBackToEditorialPrompt =
    "Stisknete klávesu 0 pro návrat do menu Redakce...";

}  // namespace menus
