// Checks on the 8 x 8 font that catch a wrong or mis-oriented glyph table: glyphs that are not the
// PC's own, box pieces that do not join, blocks drawn mirrored, missing glyphs and letters that
// point at the wrong glyph.

#include "screen/kernel/font.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>

namespace {

using screen::Glyph;
using screen::kFont8x8;

enum Side { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// The pixels on one edge: the top or bottom row as a byte, or the left or right column as a byte
// with the top row in the most significant bit.
std::uint8_t Edge(const Glyph& g, Side side) {
  if (side == kUp) return g[0];
  if (side == kDown) return g[7];
  const std::uint8_t bit = side == kLeft ? 0x80 : 0x01;
  std::uint8_t column = 0;
  for (int y = 0; y < 8; ++y) {
    if (g[y] & bit) column = static_cast<std::uint8_t>(column | (0x80 >> y));
  }
  return column;
}

int PixelCount(const Glyph& g) {
  int n = 0;
  for (std::uint8_t row : g) n += std::popcount(row);
  return n;
}

bool IsBlank(const Glyph& g) {
  return PixelCount(g) == 0;
}

// Rows of the PC's 8 x 8 table as its VGA BIOS carries them, across the range: faces, a digit,
// letters, accented letters, single and double box pieces and blocks.
TEST(FontTest, GlyphsAreThoseOfThePcTable) {
  struct RowsCase {
    std::uint8_t code;
    Glyph rows;
  };
  const RowsCase cases[] = {
      {0x01, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}},  // ☺
      {0x02, {0x7E, 0xFF, 0xDB, 0xFF, 0xC3, 0xE7, 0xFF, 0x7E}},  // ☻
      {0x30, {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},  // 0
      {0x41, {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},  // A
      {0x55, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFC, 0x00}},  // U
      {0x82, {0x1C, 0x00, 0x78, 0xCC, 0xFC, 0xC0, 0x78, 0x00}},  // é
      {0x9F, {0x0E, 0x1B, 0x18, 0x3C, 0x18, 0x18, 0xD8, 0x70}},  // ƒ
      {0xA0, {0x1C, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x7E, 0x00}},  // á
      {0xB3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},  // │
      {0xBA, {0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36}},  // ║
      {0xC4, {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // ─
      {0xC9, {0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36}},  // ╔
      {0xCD, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // ═
      {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // █
      {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // ▀
  };
  for (const RowsCase& c : cases) {
    EXPECT_EQ(kFont8x8[c.code], c.rows) << "code 0x" << std::hex << int{c.code};
  }
}

struct BoxCase {
  std::uint8_t code;
  int arms;
  bool double_line;
};

// Each piece must meet the straight line of its own family on the sides it joins, so a frame
// drawn from these pieces has no gaps or steps, and leave the other sides empty.
TEST(FontTest, BoxPiecesJoinTheirNeighboursAtTheCellEdges) {
  const BoxCase cases[] = {
      {0xC4, kLeft | kRight, false},
      {0xB3, kUp | kDown, false},
      {0xDA, kDown | kRight, false},
      {0xBF, kDown | kLeft, false},
      {0xC0, kUp | kRight, false},
      {0xD9, kUp | kLeft, false},
      {0xC3, kUp | kDown | kRight, false},
      {0xB4, kUp | kDown | kLeft, false},
      {0xC2, kLeft | kRight | kDown, false},
      {0xC1, kLeft | kRight | kUp, false},
      {0xC5, kUp | kDown | kLeft | kRight, false},
      {0xCD, kLeft | kRight, true},
      {0xBA, kUp | kDown, true},
      {0xC9, kDown | kRight, true},
      {0xBB, kDown | kLeft, true},
      {0xC8, kUp | kRight, true},
      {0xBC, kUp | kLeft, true},
      {0xCC, kUp | kDown | kRight, true},
      {0xB9, kUp | kDown | kLeft, true},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int{c.code});
    const Glyph& vertical = kFont8x8[c.double_line ? 0xBA : 0xB3];
    const Glyph& horizontal = kFont8x8[c.double_line ? 0xCD : 0xC4];
    const Glyph& g = kFont8x8[c.code];
    for (Side side : {kUp, kDown, kLeft, kRight}) {
      const bool vertical_side = side == kUp || side == kDown;
      const std::uint8_t line_edge = vertical_side ? Edge(vertical, kUp) : Edge(horizontal, kLeft);
      ASSERT_NE(line_edge, 0);
      EXPECT_EQ(Edge(g, side), (c.arms & side) ? line_edge : 0) << "side " << side;
    }
  }
}

TEST(FontTest, BlocksFillTheirPartOfTheCell) {
  struct BlockCase {
    std::uint8_t code;
    Glyph rows;
  };
  const BlockCase cases[] = {
      {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full
      {0xDC, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // lower half
      {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // upper half
      {0xDD, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},  // left half
      {0xDE, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},  // right half
  };
  for (const BlockCase& c : cases) {
    EXPECT_EQ(kFont8x8[c.code], c.rows) << "code 0x" << std::hex << int{c.code};
  }
}

// Light, medium and dark shade get darker in turn and have no empty row, which would show as a
// stripe across a shaded area.
TEST(FontTest, ShadesDarkenInTurnAndHaveNoEmptyRow) {
  EXPECT_LT(PixelCount(kFont8x8[0xB0]), PixelCount(kFont8x8[0xB1]));
  EXPECT_LT(PixelCount(kFont8x8[0xB1]), PixelCount(kFont8x8[0xB2]));
  EXPECT_LT(PixelCount(kFont8x8[0xB2]), PixelCount(kFont8x8[0xDB]));
  for (int code : {0xB0, 0xB1, 0xB2}) {
    for (int y = 0; y < 8; ++y) {
      EXPECT_NE(kFont8x8[code][y], 0) << "code 0x" << std::hex << code << " row " << y;
    }
  }
}

TEST(FontTest, OnlyTheSpaceCodesAreBlank) {
  for (int code = 0; code < 256; ++code) {
    const bool space = code == 0x00 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(IsBlank(kFont8x8[code]), space) << "code 0x" << std::hex << code;
  }
}

// Two printable characters sharing a glyph means the table points at the wrong glyph somewhere.
TEST(FontTest, PrintableAsciiGlyphsAreAllDifferent) {
  std::set<Glyph> seen;
  for (int code = 0x21; code < 0x7F; ++code) {
    EXPECT_TRUE(seen.insert(kFont8x8[code]).second) << "'" << static_cast<char>(code) << "'";
  }
}

// '/' climbs to the right and '_' lies on the bottom row: a table read mirrored or upside down
// fails one of these.
TEST(FontTest, GlyphsAreUprightAndNotMirrored) {
  const Glyph& slash = kFont8x8['/'];
  int top = 0;
  while (slash[top] == 0) ++top;
  int bottom = 7;
  while (slash[bottom] == 0) --bottom;
  ASSERT_LT(top, bottom);
  EXPECT_LT(slash[top], slash[bottom]) << "the top of '/' is not right of its foot";

  const Glyph& underscore = kFont8x8['_'];
  EXPECT_NE(underscore[7], 0);
  for (int y = 0; y < 7; ++y) EXPECT_EQ(underscore[y], 0) << "row " << y;
}

// The accented vowels of Czech text are their base letter with an accent above: the middle of the
// letter is the same, the glyph is not.
TEST(FontTest, AccentedVowelsKeepTheBodyOfTheirBaseLetter) {
  struct AccentCase {
    std::uint8_t accented;
    char base;
  };
  const AccentCase cases[] = {{0x82, 'e'}, {0xA0, 'a'}, {0xA1, 'i'}, {0xA2, 'o'}, {0xA3, 'u'}};
  for (const AccentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int{c.accented});
    const Glyph& accented = kFont8x8[c.accented];
    const Glyph& base = kFont8x8[static_cast<unsigned char>(c.base)];
    EXPECT_NE(accented, base);
    for (int y = 4; y < 6; ++y) EXPECT_EQ(accented[y], base[y]) << "row " << y;
  }
}

}  // namespace
