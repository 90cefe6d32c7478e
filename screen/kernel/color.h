#pragma once
// The adapter's 16 colours by their palette names. Screens name their colours with these; the
// kernel takes the plain number too, as the program passes some values with high bits set.

#include <cstdint>

namespace screen {

enum class Color : std::int16_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// The number the kernel and the trace see.
constexpr std::int16_t value_of(Color color) {
  return static_cast<std::int16_t>(color);
}
// The palette index a colour leaves on the surface.
constexpr std::uint8_t pixel_of(Color color) {
  return static_cast<std::uint8_t>(color);
}

}  // namespace screen
