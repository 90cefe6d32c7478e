#pragma once
// The application icon, drawn from the magazine's own logo: the intro's large red "P" over
// its yellow and white copies, cut square and enlarged to a desktop icon size.

#include <filesystem>

#include "tools/runner/picture.h"

namespace gallery {

inline constexpr int kIconSize = 256;

runner::Picture draw_icon(const std::filesystem::path& driver_file);

}  // namespace gallery
