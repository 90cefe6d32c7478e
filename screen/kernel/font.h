#pragma once
// The 8 x 8 bitmap font of the graphics kernel: one glyph per byte value, eight rows from the
// top, the most significant bit the leftmost pixel.

#include <array>
#include <cstdint>

namespace screen {

using Glyph = std::array<std::uint8_t, 8>;

extern const std::array<Glyph, 256> kFont8x8;

}  // namespace screen
