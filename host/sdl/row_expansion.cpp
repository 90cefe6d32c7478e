/*
 * Widens one row of 4-bit pixel values into 32-bit colours, each repeated scale times, and at
 * scale 2 can fill two lines in one pass. use() must run before expand(), as it builds from the
 * palette the tables that expansion reads: whole colour pairs, and the colours split into byte
 * planes. At scale 2 the row first goes through byte shuffles sixteen pixels at a time, if the
 * chosen way has them, and the pair table finishes what is left. Other scales read the colours
 * directly.
 */
#include "host/sdl/row_expansion.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PLAMEN_ROW_SHUFFLES 1
#endif

namespace host::sdl {

namespace {

#if PLAMEN_ROW_SHUFFLES

// Lines on 16-byte boundaries (the window's surface from its left edge) are written past the
// cache: the window system reads them, this process does not, and stores that need not first
// fetch each cache line are quicker, as SDL's own fills of a surface are.
template <bool kAligned>
__attribute__((target("ssse3"), always_inline)) inline int sixteens(
    const std::uint8_t* src, int x, int right, const std::array<std::uint8_t, 16>* planes,
    std::uint32_t* out, std::uint32_t* below) {
  // The mask keeps each value at 0 to 15, a valid index into a plane; a byte with its top bit set
  // would make the shuffle give zero.
  const __m128i low_nibbles = _mm_set1_epi8(0x0F);
  // These loads require every plane to start on a 16-byte boundary.
  const __m128i b0 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[0].data()));
  const __m128i b1 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[1].data()));
  const __m128i b2 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[2].data()));
  const __m128i b3 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[3].data()));
  auto put = [](std::uint32_t* at, __m128i four) {
    if constexpr (kAligned) {
      // A streaming store faults on an address that is not a multiple of 16, so this branch
      // depends on the check in expand_sixteens.
      _mm_stream_si128(reinterpret_cast<__m128i*>(at), four);
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four);
    }
  };
  // Stops when fewer than sixteen pixels remain, so nothing is read or written past right; the
  // returned x tells the caller where to go on.
  for (; x + 16 <= right; x += 16, out += 32, below += 32) {
    const __m128i values =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), low_nibbles);
    // Bytes 0 and 1, then 2 and 3, of each pixel's colour, side by side; then whole pixels.
    const __m128i p0 = _mm_shuffle_epi8(b0, values);
    const __m128i p1 = _mm_shuffle_epi8(b1, values);
    const __m128i p2 = _mm_shuffle_epi8(b2, values);
    const __m128i p3 = _mm_shuffle_epi8(b3, values);
    const __m128i low01 = _mm_unpacklo_epi8(p0, p1);
    const __m128i high01 = _mm_unpackhi_epi8(p0, p1);
    const __m128i low23 = _mm_unpacklo_epi8(p2, p3);
    const __m128i high23 = _mm_unpackhi_epi8(p2, p3);
    // Each pixel twice, on both lines.
    auto twice = [&](__m128i four_pixels, int at) {
      // Interleaving the register with itself turns pixels A B C D into A A B B here and C C D D
      // below.
      const __m128i first = _mm_unpacklo_epi32(four_pixels, four_pixels);
      const __m128i second = _mm_unpackhi_epi32(four_pixels, four_pixels);
      put(out + at, first);
      put(out + at + 4, second);
      put(below + at, first);
      put(below + at + 4, second);
    };
    twice(_mm_unpacklo_epi16(low01, low23), 0);
    twice(_mm_unpackhi_epi16(low01, low23), 8);
    twice(_mm_unpacklo_epi16(high01, high23), 16);
    twice(_mm_unpackhi_epi16(high01, high23), 24);
  }
  // Streaming stores are weakly ordered; the fence puts them ahead of any store that follows, such
  // as one telling another reader that the lines are ready.
  if constexpr (kAligned) _mm_sfence();
  return x;
}

// The same, compiled once for SSSE3 and once for AVX, whose three-operand forms of the same
// instructions spare the copies of registers that the shuffles would otherwise need.
template <bool kAligned>
__attribute__((target("ssse3"))) int sixteens_ssse3(const std::uint8_t* src, int x, int right,
                                                    const std::array<std::uint8_t, 16>* planes,
                                                    std::uint32_t* out, std::uint32_t* below) {
  return sixteens<kAligned>(src, x, right, planes, out, below);
}

template <bool kAligned>
__attribute__((target("avx"))) int sixteens_avx(const std::uint8_t* src, int x, int right,
                                                const std::array<std::uint8_t, 16>* planes,
                                                std::uint32_t* out, std::uint32_t* below) {
  return sixteens<kAligned>(src, x, right, planes, out, below);
}
#endif

}  // namespace

ExpansionWay RowExpansion::best_way() {
#if PLAMEN_ROW_SHUFFLES
  __builtin_cpu_init();
  // AVX is asked for first, since a processor that has it also has SSSE3 and would otherwise stop
  // at the lesser way.
  if (__builtin_cpu_supports("avx")) return ExpansionWay::kVexShuffles;
  if (__builtin_cpu_supports("ssse3")) return ExpansionWay::kShuffles;
#endif
  return ExpansionWay::kPairs;
}

// The processor must support the way given here, because expand() does not check again.
RowExpansion::RowExpansion(ExpansionWay way) : way_(way) {}

void RowExpansion::use(const Palette32& colours) {
  // An unchanged palette keeps its tables; ready_ makes the first call build them even if the
  // colours equal the initial ones.
  if (colours == colours_ && ready_) return;
  colours_ = colours;
  ready_ = true;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    // The low four bits of the index are the left pixel, the high four the right: entry 0x21 holds
    // colour 1 twice, then colour 2 twice.
    const std::uint32_t left = colours[i & 0x0F];
    const std::uint32_t right = colours[i >> 4];
    pairs_[i] = {left, left, right, right};
  }
  for (std::size_t value = 0; value < colours.size(); ++value) {
    for (std::size_t byte = 0; byte < planes_.size(); ++byte) {
      std::uint8_t bytes[4];
      // Bytes are taken in memory order, the order in which the shuffles interleave them again, so
      // no byte order is assumed.
      std::memcpy(bytes, &colours[value], sizeof bytes);
      planes_[byte][value] = bytes[byte];
    }
  }
}

void RowExpansion::expand(const Framebuffer& frame, int y, int left, int right, int scale,
                          std::uint32_t* out, std::uint32_t* below) const {
  const std::uint8_t* src = &frame.pixels[static_cast<std::size_t>(y * kScreenWidth)];
  if (scale == 2) {
    // With no second line both writes land on the same one, which spares a separate one-line path.
    if (below == nullptr) below = out;
    const int done = expand_sixteens(src, left, right, out, below);
    // Two colours are written per pixel done. From 8 to 43 the shuffles stop at 40, so written is
    // 64, and the pair table does 40 and 41, then the odd pixel 42.
    const std::ptrdiff_t written = 2 * (done - left);
    expand_pairs(src, done, right, out + written, below + written);
    return;
  }
  if (scale == 1) {
    for (int x = left; x < right; ++x) *out++ = colours_[src[x] & 0x0F];
    return;
  }
  // fill_n returns the end of what it filled, which is where the next pixel starts; below is used
  // at scale 2 only.
  for (int x = left; x < right; ++x) out = std::fill_n(out, scale, colours_[src[x] & 0x0F]);
}

int RowExpansion::expand_sixteens(const std::uint8_t* src, int x, int right, std::uint32_t* out,
                                  std::uint32_t* below) const {
#if PLAMEN_ROW_SHUFFLES
  if (way_ != ExpansionWay::kPairs) {
    // The OR has its low four bits clear only if both addresses do; each step adds 128 bytes, so
    // the alignment lasts for the whole row.
    const bool aligned =
        ((reinterpret_cast<std::uintptr_t>(out) | reinterpret_cast<std::uintptr_t>(below)) & 15) ==
        0;
    if (way_ == ExpansionWay::kVexShuffles) {
      return aligned ? sixteens_avx<true>(src, x, right, planes_.data(), out, below)
                     : sixteens_avx<false>(src, x, right, planes_.data(), out, below);
    }
    return aligned ? sixteens_ssse3<true>(src, x, right, planes_.data(), out, below)
                   : sixteens_ssse3<false>(src, x, right, planes_.data(), out, below);
  }
#else
  (void)src, (void)right, (void)out, (void)below;
#endif
  return x;
}

void RowExpansion::expand_pairs(const std::uint8_t* src, int x, int right, std::uint32_t* out,
                                std::uint32_t* below) const {
  for (; x + 1 < right; x += 2, out += 4, below += 4) {
    // The index must be packed as use() lays it out, left pixel in the low bits, or neighbours
    // would swap.
    const Quad& four = pairs_[(src[x] & 0x0Fu) | (src[x + 1] & 0x0Fu) << 4];
    std::memcpy(out, four.data(), sizeof four);
    std::memcpy(below, four.data(), sizeof four);
  }
  if (x < right) {
    // An odd last pixel: the first half of its pair.
    std::memcpy(out, pairs_[src[x] & 0x0Fu].data(), 2 * sizeof *out);
    std::memcpy(below, pairs_[src[x] & 0x0Fu].data(), 2 * sizeof *out);
  }
}

}  // namespace host::sdl
