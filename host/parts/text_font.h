#pragma once
// The PC's 8 x 16 text-mode font, all 256 code page 437 glyphs as the VGA BIOS carries them
// (generated into text_font_data.cpp from the BIOS image): what the adapter shows in 80 x 25
// text mode, and what the BIOS writes over a 640 x 480 graphics picture.

#include <array>
#include <cstdint>

namespace host {

// Sixteen rows from the top; the most significant bit is the leftmost pixel.
using TextGlyph = std::array<std::uint8_t, 16>;

extern const std::array<TextGlyph, 256> kTextFont8x16;

}  // namespace host
