#include "screen/kernel/glyph_drawing.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace screen {

namespace {

using host::kScreenHeight;
using host::kScreenWidth;

// A glyph row at size n as a mask of 8n bytes, 0xFF where a pixel is set, read and written as
// 64-bit words. Sizes above this are drawn as runs of pixels.
constexpr int kLargestMaskedSize = 16;

// The same at size 2: sixteen pixels, the left half first. Size 2 draws most of the logo.
constexpr std::array<std::array<std::uint64_t, 2>, 256> kDoubleRowMasks = [] {
  std::array<std::array<std::uint64_t, 2>, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned col = 0; col < 8; ++col) {
      if ((bits & (0x80u >> col)) == 0) continue;
      const unsigned shift = 16 * (col % 4);
      masks[bits][col / 4] |= std::uint64_t{0xFFFF} << shift;
    }
  }
  return masks;
}();

constexpr std::uint64_t kByteFill = 0x0101010101010101ull;

std::uint8_t* line_at(Pixels& pixels, int y) {
  return &pixels[static_cast<std::size_t>(y * kScreenWidth)];
}

// Writes the pixels of one line of a row whose mask is given, cut to [0, kScreenWidth).
void draw_cut_line(std::uint8_t* line, int x, const std::uint8_t* mask, int width,
                   std::uint8_t value) {
  const int left = std::max(x, 0);
  const int right = std::min(x + width, kScreenWidth);
  for (int px = left; px < right; ++px) {
    if (mask[px - x] != 0) line[px] = value;
  }
}

// Sizes up to kLargestMaskedSize: each glyph row is expanded once into a mask of 8n bytes,
// then written with masked stores on each of its n lines.
void draw_masked(Pixels& pixels, int x, int y, const Glyph& glyph, int n, std::uint8_t value) {
  const std::uint64_t fill = kByteFill * value;
  const int width = 8 * n;
  const bool inside_x = x >= 0 && x + width <= kScreenWidth;
  alignas(8) std::array<std::uint8_t, 8 * kLargestMaskedSize> mask;
  for (int row = 0; row < 8; ++row) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
    const int top = std::max(y + row * n, 0);
    const int bottom = std::min(y + (row + 1) * n, kScreenHeight);
    if (bits == 0 || top >= bottom) continue;
    if (n == 2) {
      std::memcpy(mask.data(), kDoubleRowMasks[bits].data(), 16);
    } else {
      std::size_t at = 0;
      for (int col = 0; col < 8; ++col) {
        const std::uint8_t set = (bits & (0x80 >> col)) != 0 ? 0xFF : 0x00;
        for (int k = 0; k < n; ++k) mask[at++] = set;
      }
    }
    for (int py = top; py < bottom; ++py) {
      std::uint8_t* line = line_at(pixels, py);
      if (!inside_x) {
        draw_cut_line(line, x, mask.data(), width, value);
        continue;
      }
      for (int word = 0; word < n; ++word) {
        std::uint64_t m;
        std::memcpy(&m, &mask[static_cast<std::size_t>(8 * word)], sizeof m);
        if (m != 0) store_masked(line + x + 8 * word, m, fill);
      }
    }
  }
}

// Larger sizes: each run of set bits in a glyph row is one span of pixels on its n lines.
void draw_runs(Pixels& pixels, int x, int y, const Glyph& glyph, int n, std::uint8_t value) {
  for (int row = 0; row < 8; ++row) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
    const int top = std::max(y + row * n, 0);
    const int bottom = std::min(y + (row + 1) * n, kScreenHeight);
    if (bits == 0 || top >= bottom) continue;
    for (int col = 0; col < 8;) {
      if ((bits & (0x80 >> col)) == 0) {
        ++col;
        continue;
      }
      int end = col + 1;
      while (end < 8 && (bits & (0x80 >> end)) != 0) ++end;
      const int left = std::max(x + col * n, 0);
      const int right = std::min(x + end * n, kScreenWidth);
      for (int py = top; py < bottom && left < right; ++py) {
        std::memset(line_at(pixels, py) + left, value, static_cast<std::size_t>(right - left));
      }
      col = end;
    }
  }
}

}  // namespace

void draw_glyph(Pixels& pixels, int x, int y, const Glyph& glyph, int n, std::uint8_t value) {
  if (n == 1 && inside_at_size_1(x, y)) {
    draw_inside_at_size_1(pixels, x, y, glyph, value);
  } else if (n <= kLargestMaskedSize) {
    draw_masked(pixels, x, y, glyph, n, value);
  } else {
    draw_runs(pixels, x, y, glyph, n, value);
  }
}

}  // namespace screen
