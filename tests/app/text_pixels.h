#pragma once
// Where a text's glyphs set pixels, worked out from the font table, so that a drawn screen can
// be checked at the places and in the colours its texts are stated to have.

#include <algorithm>
#include <cstdint>

#include "host/framebuffer.h"
#include "screen/kernel/font.h"
#include "screen/kernel/screen_text.h"

namespace home_test {

struct DrawnText {
  int x;
  int y;
  int size;
  screen::ScreenText text;
};

struct Area {
  int left = 0;
  int top = 0;
  int right = host::kScreenWidth;  // one past the last column
  int bottom = host::kScreenHeight;
};

inline int pixel_of(const host::Framebuffer& f, int x, int y) {
  return f.pixels[static_cast<std::size_t>(y * host::kScreenWidth + x)];
}

// Whether the text's glyphs set the pixel (px, py).
inline bool sets_pixel(const DrawnText& t, int px, int py) {
  const int cell = 8 * t.size;
  if (px < t.x || py < t.y || py >= t.y + cell) return false;
  const int index = (px - t.x) / cell;
  if (index >= static_cast<int>(t.text.size())) return false;
  const int column = (px - t.x) % cell / t.size;
  const int row = (py - t.y) / t.size;
  return ((screen::kFont8x8[t.text[static_cast<std::size_t>(index)]][row] >> (7 - column)) & 1) !=
         0;
}

struct TextCheck {
  int set = 0;    // the text's set pixels inside the area
  int wrong = 0;  // how many of them show another colour
};

// Compares the text's set pixels inside the area (and the screen) with the colour.
inline TextCheck check_text(const host::Framebuffer& f, const DrawnText& t, int color,
                            Area area = {}) {
  TextCheck c;
  const int cell = 8 * t.size;
  const int width = cell * static_cast<int>(t.text.size());
  const int top = std::max({t.y, area.top, 0});
  const int bottom = std::min({t.y + cell, area.bottom, host::kScreenHeight});
  const int left = std::max({t.x, area.left, 0});
  const int right = std::min({t.x + width, area.right, host::kScreenWidth});
  for (int py = top; py < bottom; ++py) {
    for (int px = left; px < right; ++px) {
      if (!sets_pixel(t, px, py)) continue;
      ++c.set;
      c.wrong += pixel_of(f, px, py) != color;
    }
  }
  return c;
}

}  // namespace home_test
