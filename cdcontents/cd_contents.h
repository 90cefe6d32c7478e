#pragma once
// The CD contents rubric: the grid of the CD's archives with their N, I and C marks, the help
// panel and the description box below them.

namespace cdcontents {

// Runs the grid until the key *, then returns to the main menu, which is drawn anew.
void run_cd_contents();

// The static screen: the grid with its labels and keys, the help panel and the empty box.
void draw_cd_grid_screen();

// Overpaints the inside of the description box in colour 0; the colour stays 0.
void blank_description_area();

}  // namespace cdcontents
