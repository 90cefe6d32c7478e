#pragma once
// The BIOS's teletype over a picture: text written cell by cell from a cursor in the PC's 8 x 16
// font, colour 7 on black cells, as DOS writes to the console. CR goes back to the start of the
// line; LF ends the line, as a terminal's output does (what reaches the console ends its lines
// in CR LF or in LF alone); backspace moves one cell back within the line; a tab moves on to
// the next multiple of eight columns over blank cells, as DOS expands it; BEL shows nothing.
// Every other byte shows as its glyph. After the 80th column the cursor goes on at the start of
// the next line, and below the last line the area scrolls up by a line whose new line is black,
// as the BIOS scrolls. The text model gets the characters too: a cell covers two rows of its
// 8 x 8 grid, and its character reads in the first.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/framebuffer.h"
#include "host/text_font.h"
#include "host/text_rank.h"

namespace host {

inline constexpr int kTeletypeColumns = kScreenWidth / 8;
inline constexpr int kTeletypeLineHeight = 16;
inline constexpr std::uint8_t kTeletypeColor = 7;

// Where the teletype writes: an area of lines of 8 x 16 cells from pixel row top, and its cursor.
struct Teletype {
  int top = 0;
  int lines = kScreenHeight / kTeletypeLineHeight;
  int column = 0;
  int line = 0;
};

namespace teletype_detail {

inline void put_cell(Framebuffer& frame, int column, int y, std::uint8_t code) {
  const TextGlyph& glyph = kTextFont8x16[code];
  bool ink = false;
  for (int row = 0; row < kTeletypeLineHeight; ++row) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
    ink = ink || bits != 0;
    std::uint8_t* pixels =
        &frame.pixels[static_cast<std::size_t>((y + row) * kScreenWidth + column * 8)];
    for (int bit = 0; bit < 8; ++bit)
      pixels[bit] = (bits & (0x80 >> bit)) != 0 ? kTeletypeColor : 0;
  }
  // The cell is overpainted whole: its character reads in the first of its two text rows, and
  // a blank cell reads empty.
  const int text_row = y / 8;
  for (int r = text_row; r < text_row + 2 && r < kTextRows; ++r) {
    frame.text[static_cast<std::size_t>(r * kTextColumns + column)] =
        r == text_row && ink ? TextCell{code, kTeletypeColor, kKindRanks[code]} : TextCell{};
  }
}

// The area's lines move up by one; the last one is black and empty.
inline void scroll_up(Framebuffer& frame, const Teletype& tty) {
  const std::size_t line_bytes = static_cast<std::size_t>(kTeletypeLineHeight * kScreenWidth);
  std::uint8_t* area = &frame.pixels[static_cast<std::size_t>(tty.top * kScreenWidth)];
  const std::size_t kept = static_cast<std::size_t>(tty.lines - 1) * line_bytes;
  std::memmove(area, area + line_bytes, kept);
  std::memset(area + kept, 0, line_bytes);
  const int first_row = tty.top / 8;
  const int text_rows = tty.lines * 2;
  TextCell* text = &frame.text[static_cast<std::size_t>(first_row * kTextColumns)];
  for (int r = 0; r < text_rows; ++r) {
    TextCell* row = &text[static_cast<std::size_t>(r * kTextColumns)];
    for (int c = 0; c < kTextColumns; ++c) {
      row[c] = r + 2 < text_rows ? row[c + 2 * kTextColumns] : TextCell{};
    }
  }
}

inline void next_line(Framebuffer& frame, Teletype& tty) {
  tty.column = 0;
  if (tty.line + 1 < tty.lines) {
    ++tty.line;
  } else {
    scroll_up(frame, tty);
  }
}

inline void put(Framebuffer& frame, Teletype& tty, std::uint8_t code) {
  put_cell(frame, tty.column, tty.top + tty.line * kTeletypeLineHeight, code);
  if (++tty.column == kTeletypeColumns) next_line(frame, tty);
}

}  // namespace teletype_detail

inline void write_teletype(Framebuffer& frame, Teletype& tty, std::string_view text) {
  using namespace teletype_detail;
  for (const char c : text) {
    switch (c) {
      case '\r':
        tty.column = 0;
        break;
      case '\n':
        next_line(frame, tty);
        break;
      case '\b':
        if (tty.column > 0) --tty.column;
        break;
      case '\t':
        do {
          put(frame, tty, ' ');
        } while (tty.column % 8 != 0);
        break;
      case '\a':
        break;
      default:
        put(frame, tty, static_cast<std::uint8_t>(c));
    }
  }
  // The whole area counts as written: a new line scrolls all of it.
  mark_rows_written(frame, tty.top, tty.top + tty.lines * kTeletypeLineHeight);
}

}  // namespace host
