#pragma once
// The floor of a screen's drawing: only the 64-bit masked stores that write its pixels, taken
// from the screen's text calls once and replayed on a cleared surface. Nothing else can draw
// the same picture with the same stores in less time; the kernel is measured against it.

#include <array>
#include <cstdint>
#include <vector>

#include "bench/text_reference.h"
#include "host/framebuffer.h"

namespace bench_support {

struct MaskedStore {
  std::uint32_t offset;  // of the first of the eight bytes, in the surface
  std::uint64_t mask;    // 0xFF for each byte that takes the value
  std::uint64_t fill;    // the pixel value in every byte
};

// The stores that draw the calls, each glyph row line cut to the surface.
std::vector<MaskedStore> masked_stores_of(const std::vector<TextCall>& calls);

class StoreReplay {
 public:
  void clear() { pixels_.fill(0); }
  void replay(const std::vector<MaskedStore>& stores);
  // The surface's pixels (without the padding that lets a store at the last pixels stay
  // inside).
  bool same_pixels_as(const host::PixelPlane& pixels) const;

 private:
  std::array<std::uint8_t, host::kScreenWidth * host::kScreenHeight + 8> pixels_{};
};

}  // namespace bench_support
