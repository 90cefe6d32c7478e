#pragma once
// What the display shows once the program has ended, as DOS left it. Graphics mode is never
// left, so where it was entered the last picture stays, with whatever the program wrote to
// the console afterwards (a run-time error of a failed save) written over it by the BIOS: in
// the 8 x 16 text font, grey (colour 7) on black cells, from the top left corner, where setting
// the graphics mode put the cursor. Where the program ended before graphics mode (a damaged
// settings file), the display is still in 80 x 25 text mode, and shows what it wrote there.

#include <string_view>

#include "host/framebuffer.h"
#include "host/parts/console.h"

namespace host {

// The 80 x 25 text screen of 8 x 16 cells is 640 x 400 pixels; in the 640 x 480 picture it
// lies in the middle, with black bands above and below.
inline constexpr int kTextScreenColumns = 80;
inline constexpr int kTextScreenRows = 25;
inline constexpr int kTextScreenTop = (kScreenHeight - kTextScreenRows * 16) / 2;

// The picture the display keeps after the end.
Framebuffer picture_after_end(const Framebuffer& last, const Console& console);

}  // namespace host
