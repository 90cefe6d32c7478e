/*
 * Turns recorded text calls into a flat list of eight-byte masked stores, then replays that list
 * onto a surface. Clipping, font lookup and the skipping of empty glyph rows happen while the list
 * is built, so the replay is a bare loop of stores. The stores keep the order of the calls, which
 * lets later text cover earlier text.
 */
#include "bench/masked_store_floor.h"

#include <algorithm>

#include "screen/kernel/font.h"
#include "screen/kernel/glyph_drawing.h"

namespace bench_support {

namespace {

using host::kScreenHeight;
using host::kScreenWidth;

// One line of a glyph row at size n, its left end at x: the words of its set pixels.
void add_line(std::vector<MaskedStore>& stores, int x, int py, int n, std::uint8_t bits,
              std::uint64_t fill) {
  const int left = std::max(x, 0);
  const int right = std::min(x + 8 * n, kScreenWidth);
  // Words start at the cut left end, so the column is counted from x: with x -3 and n 1, byte 0
  // shows column 3 and only bytes 0 to 4 can be set. A last word may reach past the right edge,
  // where its mask is zero.
  for (int at = left; at < right; at += 8) {
    std::uint64_t mask = 0;
    for (int byte = 0; byte < 8 && at + byte < right; ++byte) {
      const int col = (at + byte - x) / n;
      if ((bits & (0x80 >> col)) != 0) mask |= std::uint64_t{0xFF} << (8 * byte);
    }
    if (mask != 0) {
      stores.push_back({static_cast<std::uint32_t>(py * kScreenWidth + at), mask, fill});
    }
  }
}

}  // namespace

std::vector<MaskedStore> masked_stores_of(const std::vector<TextCall>& calls) {
  std::vector<MaskedStore> stores;
  for (const TextCall& call : calls) {
    const int n = call.size;
    const std::uint64_t fill = 0x0101010101010101ull * (call.color & 0x0F);
    int x = call.x;
    for (std::uint8_t code : call.text) {
      if (x >= kScreenWidth) break;
      const screen::Glyph& glyph = screen::kFont8x8[code];
      for (int row = 0; row < 8 && x + 8 * n > 0; ++row) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
        for (int line = 0; line < n && bits != 0; ++line) {
          const int py = call.y + row * n + line;
          if (py >= 0 && py < kScreenHeight) add_line(stores, x, py, n, bits, fill);
        }
      }
      x += 8 * n;
    }
  }
  return stores;
}

void StoreReplay::replay(const std::vector<MaskedStore>& stores) {
  std::uint8_t* base = pixels_.data();
  for (const MaskedStore& store : stores)
    screen::store_masked(base + store.offset, store.mask, store.fill);
}

bool StoreReplay::same_pixels_as(const host::PixelPlane& pixels) const {
  return std::equal(pixels.begin(), pixels.end(), pixels_.begin());
}

}  // namespace bench_support
