#pragma once
// The CD contents' static screen: the grid with its labels and keys, the help panel and the
// description box.

#include <span>

#include "screen/toolkit/choice.h"

namespace cdcontents {

// The static screen: the grid with its labels and keys, the help panel and the empty box.
void draw_cd_grid_screen();

// Overpaints the inside of the description box in colour 0; the colour stays 0.
void blank_description_area();

// The grid's item rows as choices: a row, shown by its item's label, reads that item (its read
// key); the area reaches half a row over and under it, over the separators.
std::span<const screen::Choice> cd_grid_choices();

}  // namespace cdcontents
