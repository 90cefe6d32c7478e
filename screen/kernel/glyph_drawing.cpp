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

// A glyph row at size n as 64-bit words of 8n mask bytes, built for each row of the glyph.
class RowMasks {
 public:
  explicit RowMasks(int n) : n_(n) {
    // From size 8 on, a word spans at most two columns: the first `low` bytes belong to the
    // column `first`, the rest to the next one.
    if (n_ < 8) return;
    for (int word = 0; word < n_; ++word) {
      const int first = 8 * word / n_;
      const int in_first = std::min(8, (first + 1) * n_ - 8 * word);
      first_[static_cast<std::size_t>(word)] = static_cast<std::uint8_t>(first);
      low_[static_cast<std::size_t>(word)] =
          in_first == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * in_first)) - 1;
    }
  }

  // The words of the row's mask for the row's bits.
  const std::uint64_t* build(std::uint8_t bits) {
    if (n_ == 2) return kDoubleRowMasks[bits].data();
    if (n_ >= 8) {
      for (std::size_t word = 0; word < static_cast<std::size_t>(n_); ++word) {
        const unsigned first = first_[word];
        const std::uint64_t low = low_[word];
        const bool set_first = (bits & (0x80u >> first)) != 0;
        const bool set_next = low != ~std::uint64_t{0} && (bits & (0x40u >> first)) != 0;
        words_[word] = (set_first ? low : 0) | (set_next ? ~low : 0);
      }
      return words_.data();
    }
    std::uint8_t bytes[8 * kLargestMaskedSize];
    std::size_t at = 0;
    for (int col = 0; col < 8; ++col) {
      const std::uint8_t set = (bits & (0x80 >> col)) != 0 ? 0xFF : 0x00;
      for (int k = 0; k < n_; ++k) bytes[at++] = set;
    }
    std::memcpy(words_.data(), bytes, at);
    return words_.data();
  }

 private:
  int n_;
  std::array<std::uint64_t, kLargestMaskedSize> words_{};
  std::array<std::uint8_t, kLargestMaskedSize> first_{};
  std::array<std::uint64_t, kLargestMaskedSize> low_{};
};

// Sizes up to kLargestMaskedSize: each glyph row is expanded once into a mask of 8n bytes,
// then written on each of its n lines, a word at a time: a whole word of set pixels with a
// plain store, a partial one with a masked store.
void draw_masked(Pixels& pixels, int x, int y, const Glyph& glyph, int n, std::uint8_t value) {
  const std::uint64_t fill = kByteFill * value;
  const int width = 8 * n;
  const bool inside_x = x >= 0 && x + width <= kScreenWidth;
  RowMasks masks(n);
  for (int row = 0; row < 8; ++row) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
    const int top = std::max(y + row * n, 0);
    const int bottom = std::min(y + (row + 1) * n, kScreenHeight);
    if (bits == 0 || top >= bottom) continue;
    const std::uint64_t* mask = masks.build(bits);
    for (int py = top; py < bottom; ++py) {
      std::uint8_t* line = line_at(pixels, py);
      if (!inside_x) {
        draw_cut_line(line, x, reinterpret_cast<const std::uint8_t*>(mask), width, value);
        continue;
      }
      std::uint8_t* at = line + x;
      for (int word = 0; word < n; ++word, at += 8) {
        const std::uint64_t m = mask[word];
        if (m == ~std::uint64_t{0}) {
          std::memcpy(at, &fill, sizeof fill);
        } else if (m != 0) {
          store_masked(at, m, fill);
        }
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
  } else if (n == 2 && inside_at_size(x, y, 2)) {
    draw_inside_at_size_2(pixels, x, y, glyph, value);
  } else if (n <= kLargestMaskedSize) {
    draw_masked(pixels, x, y, glyph, n, value);
  } else {
    draw_runs(pixels, x, y, glyph, n, value);
  }
}

}  // namespace screen
