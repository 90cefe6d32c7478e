#pragma once
// A row of the picture as the window shows it: each 4-bit pixel value through the palette,
// repeated scale times. At scale 2 (the usual window on a desktop of 1280 x 960 or more) two
// picture pixels at a time become four window pixels, with one look-up and one 16-byte store
// into each of the row's two lines.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/framebuffer.h"

namespace host::sdl {

// The window's pixel for each of the 16 values.
using Palette32 = std::array<std::uint32_t, 16>;

class RowExpansion {
 public:
  // Takes the window's colours; the table of pairs is made again only when they change.
  void use(const Palette32& colours) {
    if (colours == colours_ && ready_) return;
    colours_ = colours;
    ready_ = true;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      const std::uint32_t left = colours[i & 0x0F];
      const std::uint32_t right = colours[i >> 4];
      pairs_[i] = {left, left, right, right};
    }
  }

  // Columns [left, right) of row y of the picture; out receives (right - left) * scale pixels,
  // and at scale 2 so does below when it is given (the line under out in the window), so that
  // the row's two lines are written in one pass.
  void expand(const Framebuffer& frame, int y, int left, int right, int scale, std::uint32_t* out,
              std::uint32_t* below = nullptr) const {
    const std::uint8_t* src = &frame.pixels[static_cast<std::size_t>(y * kScreenWidth)];
    if (scale == 2) {
      expand_pairs(src, left, right, out, below != nullptr ? below : out);
      return;
    }
    if (scale == 1) {
      for (int x = left; x < right; ++x) *out++ = colours_[src[x] & 0x0F];
      return;
    }
    for (int x = left; x < right; ++x) out = std::fill_n(out, scale, colours_[src[x] & 0x0F]);
  }

 private:
  using Quad = std::array<std::uint32_t, 4>;

  const Quad& pair_at(const std::uint8_t* src, int x) const {
    return pairs_[(src[x] & 0x0Fu) | (src[x + 1] & 0x0Fu) << 4];
  }

  void expand_pairs(const std::uint8_t* src, int x, int right, std::uint32_t* out,
                    std::uint32_t* below) const {
#if defined(__SSE2__)
    // Lines on 16-byte boundaries (the window's surface, from the left edge) are written past
    // the cache: the window system reads them, this process does not, and stores that need not
    // first fetch each cache line are quicker (as SDL's own fills of a surface are).
    if (((reinterpret_cast<std::uintptr_t>(out) | reinterpret_cast<std::uintptr_t>(below)) & 15) ==
        0) {
      for (; x + 1 < right; x += 2, out += 4, below += 4) {
        const __m128i four =
            _mm_load_si128(reinterpret_cast<const __m128i*>(pair_at(src, x).data()));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out), four);
        _mm_stream_si128(reinterpret_cast<__m128i*>(below), four);
      }
      _mm_sfence();
    }
#endif
    for (; x + 1 < right; x += 2, out += 4, below += 4) {
      std::memcpy(out, pair_at(src, x).data(), sizeof(Quad));
      std::memcpy(below, pair_at(src, x).data(), sizeof(Quad));
    }
    if (x < right) {
      // An odd last pixel: the first half of its pair.
      std::memcpy(out, pairs_[src[x] & 0x0Fu].data(), 2 * sizeof *out);
      std::memcpy(below, pairs_[src[x] & 0x0Fu].data(), 2 * sizeof *out);
    }
  }

  Palette32 colours_{};
  bool ready_ = false;
  // Index: the left pixel's value in the low four bits, the right one's in the high four.
  alignas(16) std::array<Quad, 256> pairs_{};
};

}  // namespace host::sdl
