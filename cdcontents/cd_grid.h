#pragma once
// The CD contents rubric: the grid of the CD's archives with their N, I and C marks, the help
// panel and the description box below them, run until the key *.

namespace cdcontents {

// Runs the grid until the key *, then returns to the main menu, which is drawn anew.
void run_cd_contents();

}  // namespace cdcontents
