#include "screen/kernel/glyph_drawing.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace screen {

namespace {

using host::kScreenHeight;
using host::kScreenWidth;

// Up to this size a glyph row is written through a mask of 8n bytes, 0xFF where a pixel is
// set, read and written as 64-bit words. From the next size on each bit of a row is at least
// 8 pixels wide, so a run of set bits is a span of whole words, written with plain stores.
constexpr int kLargestMaskedSize = 7;

constexpr std::uint64_t kByteFill = 0x0101010101010101ull;

std::uint8_t* line_at(Pixels& pixels, int y) {
  return &pixels[static_cast<std::size_t>(y * kScreenWidth)];
}

// Writes one line of a row whose mask is given as n words from x, cut to [0, kScreenWidth):
// the words wholly on the surface with masked stores, the one across an edge pixel by pixel.
void draw_cut_line(std::uint8_t* line, int x, const std::uint64_t* mask, int n,
                   std::uint64_t fill) {
  for (int word = 0; word < n; ++word) {
    const int at = x + 8 * word;
    if (mask[word] == 0 || at >= kScreenWidth || at + 8 <= 0) continue;
    if (at >= 0 && at + 8 <= kScreenWidth) {
      store_masked(line + at, mask[word], fill);
      continue;
    }
    for (int byte = std::max(0, -at); byte < 8 && at + byte < kScreenWidth; ++byte) {
      if (((mask[word] >> (8 * byte)) & 0xFF) != 0)
        line[at + byte] = static_cast<std::uint8_t>(fill);
    }
  }
}

// The mask of a glyph row at size n (2 to kLargestMaskedSize), as n words.
const std::uint64_t* row_mask(std::uint8_t bits, int n, std::array<std::uint64_t, 8>& words) {
  if (n == 2) return kDoubleRowMasks[bits].data();
  std::uint8_t bytes[8 * kLargestMaskedSize];
  std::size_t at = 0;
  for (int col = 0; col < 8; ++col) {
    const std::uint8_t set = (bits & (0x80 >> col)) != 0 ? 0xFF : 0x00;
    for (int k = 0; k < n; ++k) bytes[at++] = set;
  }
  std::memcpy(words.data(), bytes, at);
  return words.data();
}

// Sizes 2 to kLargestMaskedSize: each glyph row is expanded once into its mask, then written
// with masked stores on each of its n lines.
void draw_masked(Pixels& pixels, int x, int y, const Glyph& glyph, int n, std::uint8_t value) {
  const std::uint64_t fill = kByteFill * value;
  const int width = 8 * n;
  const bool inside_x = x >= 0 && x + width <= kScreenWidth;
  std::array<std::uint64_t, 8> words;
  for (int row = 0; row < 8; ++row) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
    const int top = std::max(y + row * n, 0);
    const int bottom = std::min(y + (row + 1) * n, kScreenHeight);
    if (bits == 0 || top >= bottom) continue;
    const std::uint64_t* mask = row_mask(bits, n, words);
    for (int py = top; py < bottom; ++py) {
      std::uint8_t* line = line_at(pixels, py);
      if (!inside_x) {
        draw_cut_line(line, x, mask, n, fill);
        continue;
      }
      for (int word = 0; word < n; ++word) {
        if (mask[word] != 0) store_masked(line + x + 8 * word, mask[word], fill);
      }
    }
  }
}

// length pixels of one value from at: whole words, the last one overlapping the one before
// when the length is not a multiple of 8.
void fill_span(std::uint8_t* at, int length, std::uint64_t fill) {
  if (length < 8) {
    std::memset(at, static_cast<int>(fill & 0xFF), static_cast<std::size_t>(length));
    return;
  }
  for (int done = 0; done + 8 <= length; done += 8) std::memcpy(at + done, &fill, sizeof fill);
  std::memcpy(at + length - 8, &fill, sizeof fill);
}

// Larger sizes: each run of set bits in a glyph row is one span of pixels on its n lines.
void draw_runs(Pixels& pixels, int x, int y, const Glyph& glyph, int n, std::uint8_t value) {
  const std::uint64_t fill = kByteFill * value;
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
        fill_span(line_at(pixels, py) + left, right - left, fill);
      }
      col = end;
    }
  }
}

}  // namespace

void draw_glyph_general(Pixels& pixels, int x, int y, const Glyph& glyph, int n,
                        std::uint8_t value) {
  if (n <= kLargestMaskedSize) {
    draw_masked(pixels, x, y, glyph, n, value);
  } else {
    draw_runs(pixels, x, y, glyph, n, value);
  }
}

}  // namespace screen
