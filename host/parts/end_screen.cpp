#include "host/parts/end_screen.h"

#include <cstddef>

#include "host/parts/text_font.h"

namespace host {

namespace {

constexpr std::uint8_t kTeletypeColor = 7;

void put_cell(Framebuffer& frame, int column, int y, std::uint8_t code) {
  const TextGlyph& glyph = kTextFont8x16[code];
  for (int row = 0; row < 16; ++row) {
    std::uint8_t* line =
        &frame.pixels[static_cast<std::size_t>((y + row) * kScreenWidth + column * 8)];
    for (int bit = 0; bit < 8; ++bit) {
      line[bit] = (glyph[static_cast<std::size_t>(row)] & (0x80 >> bit)) != 0 ? kTeletypeColor : 0;
    }
  }
  // The cell covers two rows of the text model's 8 x 8 grid.
  const int grid_row = y / 8;
  for (int r = grid_row; r < grid_row + 2 && r < kTextRows; ++r) {
    frame.text[static_cast<std::size_t>(r * kTextColumns + column)] =
        r == grid_row ? TextCell{code, kTeletypeColor, 0} : TextCell{};
  }
}

}  // namespace

void write_teletype(Framebuffer& frame, std::string_view text, int top, int rows) {
  int column = 0;
  int row = 0;
  for (const char c : text) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      ++row;
    } else {
      if (column == kTextScreenColumns) {
        column = 0;
        ++row;
      }
      if (row >= rows) break;
      put_cell(frame, column, top + row * 16, static_cast<std::uint8_t>(c));
      ++column;
    }
  }
  mark_rows_written(frame, top, top + rows * 16);
}

Framebuffer picture_after_end(const Framebuffer& last, const Console& console) {
  if (last.graphics_mode) {
    Framebuffer shown = last;
    if (!console.graphics_text().empty()) {
      write_teletype(shown, console.graphics_text(), 0, kScreenHeight / 16);
    }
    return shown;
  }
  Framebuffer text_screen;
  text_screen.palette = kAdapterPalette;
  write_teletype(text_screen, console.text_mode_text(), kTextScreenTop, kTextScreenRows);
  return text_screen;
}

}  // namespace host
