#pragma once
// The hardware rubric: a list of four items browsed with the cursor keys, the selected item's
// info row and its description below.

namespace menus {

// Runs the selector until the key 0, then returns to the main loop.
void run_hardware_selector();
// The unchanging part of the screen: frame, help line, info header and description box.
void draw_hardware_screen();
// Overpaints the description, the item list and the info row with the background colour.
void blank_hardware_panels();

}  // namespace menus
