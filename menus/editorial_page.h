#pragma once
// What the pages of the editorial menu share: their frame colours, the title colour and the
// red prompt at the foot.

#include <cstdint>

#include "screen/kernel/screen_text.h"
#include "screen/toolkit/page_style.h"

namespace menus {

using screen::kPageBackground;
using screen::kPageBodyColor;
using screen::kPageFrameColor;
using screen::kPageHeadingColor;
using screen::kPagePromptColor;
using screen::kPageTextColor;
using screen::kPageTitleColor;

inline constexpr std::int16_t kPagePromptY = 450;
// The widest line of a page: 77 characters from x = 8 end at the inside of the frame.
inline constexpr std::size_t kPageWidth = 77;

inline constexpr screen::ScreenText kBackToEditorialPrompt =
    "Stisknete klávesu 0 pro návrat do menu Redakce...";

}  // namespace menus
