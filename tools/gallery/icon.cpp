#include "tools/gallery/icon.h"

#include <algorithm>

#include "tools/gallery/gallery.h"

namespace gallery {

namespace {

// The intro once its zoom has ended: the largest name is red over its yellow copy.
constexpr GalleryScreen kLogoScreen = {"icon", "", 1000, false, ""};
// The first letter with its white copy, on the blue background around it.
constexpr runner::Rect kLetter = {4, 92, 112, 112};

}  // namespace

runner::Picture draw_icon(const std::filesystem::path& driver_file, int size) {
  const runner::Picture letter = runner::crop(draw_screen(kLogoScreen, driver_file), kLetter);
  const int factor = std::max(1, size / kLetter.width);
  // The background of the letter's corner fills the border around the enlarged letter.
  return runner::pad(runner::scale(letter, factor), size, size, letter.at(0, 0));
}

}  // namespace gallery
