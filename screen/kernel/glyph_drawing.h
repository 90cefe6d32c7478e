#pragma once
// Writing one glyph of the 8 x 8 font into the surface's pixels: only its set pixels, each as
// an n x n block of one pixel value, cut at the edges of the surface.

#include <array>
#include <cstdint>
#include <cstring>

#include "host/framebuffer.h"
#include "screen/kernel/font.h"

namespace screen {

using Pixels = decltype(host::Framebuffer::pixels);

// A cell that crosses an edge of the surface, or of a size above 2: the general path of
// draw_glyph below.
void draw_glyph_general(Pixels& pixels, int x, int y, const Glyph& glyph, int n,
                        std::uint8_t value);

// For each glyph row, its eight pixels as bytes in memory order (the leftmost pixel first).
inline constexpr std::array<std::uint64_t, 256> kRowMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned col = 0; col < 8; ++col) {
      if ((bits & (0x80u >> col)) != 0) masks[bits] |= std::uint64_t{0xFF} << (8 * col);
    }
  }
  return masks;
}();

inline void store_masked(std::uint8_t* at, std::uint64_t mask, std::uint64_t fill) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  word = (word & ~mask) | (fill & mask);
  std::memcpy(at, &word, sizeof word);
}

// The same at size 2: sixteen pixels, the left half first. Size 2 draws most of the logo.
inline constexpr std::array<std::array<std::uint64_t, 2>, 256> kDoubleRowMasks = [] {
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

// Whether a cell of size n at (x, y) lies wholly on the surface.
constexpr bool inside_at_size(int x, int y, int n) {
  return x >= 0 && x <= host::kScreenWidth - 8 * n && y >= 0 && y <= host::kScreenHeight - 8 * n;
}
constexpr bool inside_at_size_1(int x, int y) {
  return inside_at_size(x, y, 1);
}

// Size 1 with the whole cell on the surface: one masked store per glyph row. Inline, as it
// draws nearly every glyph of every screen.
inline void draw_inside_at_size_1(Pixels& pixels, int x, int y, const Glyph& glyph,
                                  std::uint8_t value) {
  const std::uint64_t fill = 0x0101010101010101ull * value;
  std::uint8_t* at = &pixels[static_cast<std::size_t>(y * host::kScreenWidth + x)];
  for (std::uint8_t bits : glyph) {
    if (bits != 0) store_masked(at, kRowMasks[bits], fill);
    at += host::kScreenWidth;
  }
}

// Size 2 with the whole cell on the surface: two masked stores on each of a row's two lines.
inline void draw_inside_at_size_2(Pixels& pixels, int x, int y, const Glyph& glyph,
                                  std::uint8_t value) {
  constexpr int kWidth = host::kScreenWidth;
  const std::uint64_t fill = 0x0101010101010101ull * value;
  std::uint8_t* at = &pixels[static_cast<std::size_t>(y * kWidth + x)];
  for (std::uint8_t bits : glyph) {
    if (bits != 0) {
      const std::array<std::uint64_t, 2>& mask = kDoubleRowMasks[bits];
      store_masked(at, mask[0], fill);
      store_masked(at + 8, mask[1], fill);
      store_masked(at + kWidth, mask[0], fill);
      store_masked(at + kWidth + 8, mask[1], fill);
    }
    at += 2 * kWidth;
  }
}

// The glyph's cell has its top-left corner at (x, y) and is 8n pixels wide and high. Inline,
// so that sizes 1 and 2 with the whole cell on the surface (nearly every glyph) are drawn
// without a call.
inline void draw_glyph(Pixels& pixels, int x, int y, const Glyph& glyph, int n,
                       std::uint8_t value) {
  if (n == 2 && inside_at_size(x, y, 2)) {
    draw_inside_at_size_2(pixels, x, y, glyph, value);
  } else if (n == 1 && inside_at_size_1(x, y)) {
    draw_inside_at_size_1(pixels, x, y, glyph, value);
  } else {
    draw_glyph_general(pixels, x, y, glyph, n, value);
  }
}

}  // namespace screen
