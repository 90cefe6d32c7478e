#pragma once

#include <cstdint>
#include <span>

#include "screen/toolkit/choice.h"

namespace app {

// The key indicator's middle cell, between its brackets, where the key loop shows each key.
inline constexpr std::int16_t kKeyCellX = 608;
inline constexpr std::int16_t kKeyCellY = 462;

// The logo's character art: rows of text at size 2 from (kLogoX, kLogoArtTopY) down to
// kLogoArtBottomY, each character two text columns wide and the rows cut at the screen's edge.
inline constexpr std::int16_t kLogoX = 8;
inline constexpr std::int16_t kLogoArtTopY = 264;
inline constexpr std::int16_t kLogoArtBottomY = 400;
inline constexpr std::int16_t kLogoArtSize = 2;

// The main menu on a fresh screen: the frame with its key indicator, the title, the hotkey
// buttons of the screens and the logo. Leaves text size 1, colour 2 and the light grey
// background.
void draw_main_menu();

// The buttons as choices: a button's box, shown by its label, takes its hotkey (in lower case,
// as a reader types it).
std::span<const screen::Choice> main_menu_choices();

}  // namespace app
