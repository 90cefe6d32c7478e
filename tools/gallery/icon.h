#pragma once
// The application icon, drawn from the magazine's own logo: the intro's large red "P" over
// its yellow and white copies, cut square and enlarged to an icon size (the desktop's, or the
// sizes a web page's manifest lists), by a whole number with square pixels.

#include <filesystem>

#include "tools/runner/picture.h"

namespace gallery {

inline constexpr int kIconSize = 256;

// size: from the letter's own size (112) up.
runner::Picture draw_icon(const std::filesystem::path& driver_file, int size = kIconSize);

}  // namespace gallery
