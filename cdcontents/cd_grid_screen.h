#pragma once
// The CD contents' static screen: the grid with its labels and keys, the help panel and the
// description box.

namespace cdcontents {

// The static screen: the grid with its labels and keys, the help panel and the empty box.
void draw_cd_grid_screen();

// Overpaints the inside of the description box in colour 0; the colour stays 0.
void blank_description_area();

}  // namespace cdcontents
