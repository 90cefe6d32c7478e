// A row through the palette at the window's scales, both ways of expanding it, against the
// plain meaning: pixel value v at column x becomes scale copies of colour v from (x - left) *
// scale, on every line asked for.

#include "host/sdl/row_expansion.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::sdl {
namespace {

struct Case {
  int scale;
  int left;
  int right;
  int offset;  // pixels from a 16-byte boundary where the lines start
};

TEST(RowExpansion, EveryWayGivesEachPixelItsColourScaleTimesOnEachLine) {
  Framebuffer frame;
  constexpr int kRow = 7;
  for (int x = 0; x < kScreenWidth; ++x) {
    // Every value beside every other one, and bits above the low four that must not count.
    frame.pixels[static_cast<std::size_t>(kRow * kScreenWidth + x)] =
        static_cast<std::uint8_t>((x * 7 + x / 16) % 16 | (x % 5 == 0 ? 0x30 : 0));
  }
  Palette32 colours{};
  for (std::size_t v = 0; v < colours.size(); ++v) {
    colours[v] = 0xFF000000u | static_cast<std::uint32_t>(v * 0x010203u + 0x405060u);
  }
  const Case cases[] = {
      {2, 0, kScreenWidth, 0},  // the whole row on an aligned surface
      {2, 0, kScreenWidth, 1},  // a window whose picture starts off a boundary
      {2, 8, 40, 0},            // a band narrower than the sixteens, then its pairs
      {2, 16, 35, 0},           // an odd end
      {1, 3, 620, 0},           // the smallest window
      {3, 8, 72, 0},            // a large desktop
  };
  std::vector<ExpansionWay> ways = {ExpansionWay::kPairs};
  if (RowExpansion::best_way() != ExpansionWay::kPairs) ways.push_back(ExpansionWay::kShuffles);
  if (RowExpansion::best_way() == ExpansionWay::kVexShuffles) {
    ways.push_back(ExpansionWay::kVexShuffles);
  }
  for (const ExpansionWay way : ways) {
    RowExpansion expansion(way);
    expansion.use(colours);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "way " << static_cast<int>(way) << " scale " << c.scale << " columns "
                   << c.left << "-" << c.right << " offset " << c.offset);
      const auto width = static_cast<std::size_t>((c.right - c.left) * c.scale);
      std::vector<std::uint32_t> expected;
      for (int x = c.left; x < c.right; ++x) {
        const std::uint8_t v = frame.pixels[static_cast<std::size_t>(kRow * kScreenWidth + x)];
        expected.insert(expected.end(), static_cast<std::size_t>(c.scale), colours[v & 0x0F]);
      }
      alignas(16) std::uint32_t lines[2][3 * kScreenWidth + 8] = {};
      std::uint32_t* out = lines[0] + c.offset;
      std::uint32_t* below = lines[1] + c.offset;
      expansion.expand(frame, kRow, c.left, c.right, c.scale, out, c.scale == 2 ? below : nullptr);
      EXPECT_EQ(std::vector<std::uint32_t>(out, out + width), expected);
      if (c.scale == 2) {
        EXPECT_EQ(std::vector<std::uint32_t>(below, below + width), expected);
      }
      // Nothing beyond the band is touched.
      EXPECT_EQ(out[width], 0u);
    }
  }
}

TEST(RowExpansion, ANewPaletteTakesEffect) {
  Framebuffer frame;
  frame.pixels.fill(5);
  RowExpansion expansion;
  Palette32 colours{};
  colours[5] = 0x00112233u;
  expansion.use(colours);
  alignas(16) std::uint32_t line[2][64] = {};
  expansion.expand(frame, 0, 0, 32, 2, line[0], line[1]);
  EXPECT_EQ(line[1][63], 0x00112233u);
  colours[5] = 0x00445566u;
  expansion.use(colours);
  expansion.expand(frame, 0, 0, 32, 2, line[0], line[1]);
  EXPECT_EQ(line[0][0], 0x00445566u);
  EXPECT_EQ(line[1][63], 0x00445566u);
}

}  // namespace
}  // namespace host::sdl
