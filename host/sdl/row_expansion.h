#pragma once
// A row of the picture as the window shows it: each 4-bit pixel value through the palette,
// repeated scale times. At scale 2 (the usual window on a desktop of 1280 x 960 or more) the
// row's two lines are written in one pass: on a processor with SSSE3, sixteen picture pixels
// at a time, each of the palette's four bytes picked for all sixteen by one byte shuffle (in
// AVX's encoding where it has that); elsewhere two at a time from a table of every pair.

#include <array>
#include <cstdint>

#include "host/framebuffer.h"

namespace host::sdl {

// The window's pixel for each of the 16 values.
using Palette32 = std::array<std::uint32_t, 16>;

// The ways of expanding a row at scale 2, each faster than the one before.
enum class ExpansionWay {
  kPairs,        // any processor
  kShuffles,     // SSSE3
  kVexShuffles,  // the same in AVX's three-operand forms, which spare copies of registers
};

class RowExpansion {
 public:
  explicit RowExpansion(ExpansionWay way = best_way());
  // The fastest way this processor has.
  static ExpansionWay best_way();

  // Takes the window's colours; the tables are made again only when they change.
  void use(const Palette32& colours);

  // Columns [left, right) of row y of the picture; out receives (right - left) * scale pixels,
  // and at scale 2 so does below when it is given (the line under out in the window).
  void expand(const Framebuffer& frame, int y, int left, int right, int scale, std::uint32_t* out,
              std::uint32_t* below = nullptr) const;

 private:
  using Quad = std::array<std::uint32_t, 4>;

  void expand_pairs(const std::uint8_t* src, int x, int right, std::uint32_t* out,
                    std::uint32_t* below) const;
  // Sixteen pixels at a time, as far as whole sixteens go; returns the column it stopped at.
  int expand_sixteens(const std::uint8_t* src, int x, int right, std::uint32_t* out,
                      std::uint32_t* below) const;

  ExpansionWay way_;
  Palette32 colours_{};
  bool ready_ = false;
  // Byte i of every colour, for the shuffles.
  alignas(16) std::array<std::array<std::uint8_t, 16>, 4> planes_{};
  // Index: the left pixel's value in the low four bits, the right one's in the high four.
  alignas(16) std::array<Quad, 256> pairs_{};
};

}  // namespace host::sdl
