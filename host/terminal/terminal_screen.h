#pragma once
// The screen's text model drawn on a terminal: each cell's character as UTF-8 (box characters
// as themselves) in its colour through the picture's palette, on the background colour
// (palette entry 0), row by row, rewriting only the rows that changed since the last drawing:
// of the picture drawn last, only the rows whose pixels were written since are looked at.
// Colours are 24-bit where the terminal says it has them, else the nearest of the 16 ANSI
// colours, which are the adapter's own 16 in the same order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/framebuffer.h"

namespace host::terminal {

enum class ColourDepth { kAnsi16, kTrueColour };

// What COLORTERM says ("truecolor" or "24bit" for 24-bit colour); null when it is unset.
ColourDepth colour_depth_from(const char* colorterm);

class TerminalScreen {
 public:
  TerminalScreen(ColourDepth depth, int rows, int columns);

  // The bytes that bring the terminal from what was drawn last to frame.
  std::string update(const Framebuffer& frame);
  // The terminal lost what it showed (another program wrote there): the next update draws
  // every row.
  void forget() { drawn_.clear(); }

  // Whether text row row may have changed since version since: a pixel row it covers, or one
  // a glyph placed off the grid may have given it, was written later.
  static bool written_since(const Framebuffer& frame, int row, std::uint64_t since);

 private:
  std::string colour(bool background, Rgb rgb) const;
  std::string row_bytes(const Framebuffer& frame, int row) const;

  ColourDepth depth_;
  int rows_;
  int columns_;
  std::vector<std::string> drawn_;
  const Framebuffer* drawn_frame_ = nullptr;
  std::uint64_t drawn_version_ = 0;
  std::array<Rgb, 16> drawn_palette_{};
};

}  // namespace host::terminal
