#pragma once
// Checks text written by the BIOS's teletype in a 640-pixel-wide picture: each character of
// the text as its 8 x 16 glyph, in colour 7 on black, cell by cell from the left.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "host/framebuffer.h"
#include "host/text_font.h"

namespace test_support {

// How many pixels of the cells of text at pixel row top, from the left edge, differ from the
// glyphs in colour 7 on black.
inline std::size_t wrong_teletype_pixels(std::span<const std::uint8_t> pixels,
                                         std::string_view text, int top) {
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const host::TextGlyph& glyph = host::kTextFont8x16[static_cast<unsigned char>(text[i])];
    for (int row = 0; row < 16; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        const bool set = (glyph[static_cast<std::size_t>(row)] & (0x80 >> bit)) != 0;
        wrong += pixels[static_cast<std::size_t>((top + row) * host::kScreenWidth) + i * 8 +
                        static_cast<std::size_t>(bit)] != (set ? 7 : 0);
      }
    }
  }
  return wrong;
}

}  // namespace test_support
