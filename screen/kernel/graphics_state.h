#pragma once
// What the graphics kernel keeps between calls: the surface with its palette and text, whether
// graphics mode was entered, the last failure, the drawing colour, the text size and the
// cursor of the BIOS's teletype.

#include <cstdint>

#include "host/framebuffer.h"
#include "host/teletype.h"

namespace screen {

struct GraphicsState {
  host::Framebuffer frame;
  bool in_graphics_mode = false;
  std::int16_t result = 0;
  std::uint8_t color = 15;
  int char_size = 1;
  // Bit c is set when colour c shows as the background (palette entry c equals entry 0).
  std::uint16_t background_colors = 1;
  // Where the console writes over the picture; entering graphics mode puts it at the top left.
  host::Teletype teletype;
};

}  // namespace screen
