#pragma once
// The hardware rubric: a list of four items browsed with the cursor keys, the selected item's
// info row and its description below.

#include <span>

#include "screen/toolkit/choice.h"

namespace menus {

// Runs the selector until the key 0, then returns to the main loop.
void run_hardware_selector();
// The unchanging part of the screen: frame, help line, info header and description box.
void draw_hardware_screen();
// Overpaints the description, the item list and the info row with the background colour.
void blank_hardware_panels();
// The list's items and the help line as choices: an item above the highlighted one moves the
// highlight up one step (H), one below moves it down (P), the highlighted one itself types
// nothing; the help line ends the selector (0).
std::span<const screen::Choice> hardware_selector_choices();

}  // namespace menus
