#pragma once
// The picture that the program draws and every host shows: 640 x 480 pixel values 0-15 and
// the 16-entry palette through which they are seen, and beside them the text that was drawn
// there, cell by cell. Whoever writes pixels marks the rows it wrote, so that a host finds
// what changed without comparing the whole picture.

#include <algorithm>
#include <array>
#include <cstdint>

#include "host/pixel_plane.h"

namespace host {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
static_assert(PixelPlane::kSize == kScreenWidth * kScreenHeight);

struct Rgb {
  std::uint8_t r, g, b;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The adapter's 16 colours as a mode set leaves them: the palette of its text mode and the
// graphics kernel's default one; the terminal's 16 ANSI colours stand for them in this order.
inline constexpr std::array<Rgb, 16> kAdapterPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The screen's text is kept on the grid of 8 x 8 cells: 80 columns, 60 rows.
inline constexpr int kTextColumns = kScreenWidth / 8;
inline constexpr int kTextRows = kScreenHeight / 8;

// One cell of the screen's text: the code of the glyph that reads there and its colour. An
// empty cell holds a blank. rank says which of the glyphs drawn there keeps the cell, the
// lowest winning: its kind (a letter 0, a frame or block character 1, a shade 2) times 16 plus
// how far it lay from the cell's corner (the pixels across plus the pixels down); kRankEmpty for
// an empty cell. Four bytes, so that a cell is written with one store.
struct alignas(4) TextCell {
  static constexpr std::uint8_t kRankEmpty = 0xFF;
  std::uint8_t code = ' ';
  std::uint8_t color = 0;
  std::uint8_t rank = kRankEmpty;
};

struct Framebuffer {
  PixelPlane pixels;
  std::array<Rgb, 16> palette{};
  // Row by row from the top, each from the left.
  std::array<TextCell, kTextColumns * kTextRows> text{};
  // Grows with every change of pixels, text or palette, so a host presents only when it moved.
  std::uint64_t version = 0;
  // For each row, the version at which its pixels were last written: a host that showed
  // version v sends the rows marked later than v.
  std::array<std::uint64_t, kScreenHeight> row_versions{};
  // Whether the adapter is in graphics mode; until the program enters it, the display shows
  // the text screen.
  bool graphics_mode = false;
};

// Counts a change of the pixels of rows [top, bottom) (cut to the screen): a new version,
// which those rows take.
inline void mark_rows_written(Framebuffer& frame, int top, int bottom) {
  ++frame.version;
  const int from = std::max(top, 0);
  const int to = std::min(bottom, kScreenHeight);
  if (from < to) std::fill(&frame.row_versions[from], &frame.row_versions[to], frame.version);
}

}  // namespace host
