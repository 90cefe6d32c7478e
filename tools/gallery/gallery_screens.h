#pragma once
// Every screen of the magazine as the gallery shows it, in the order of the README's table:
// the program's own list of screens, each with its picture's name, the keys that lead to it,
// when the picture is taken, whether sound is on, and a line about it.

#include "app/screens.h"

namespace gallery {

using GalleryScreen = app::Screen;
inline constexpr const auto& kGalleryScreens = app::kScreens;

}  // namespace gallery
